/*
 * Rubs a bottle over a patient's belly and checks the bar that fills with the moves, the winds let
 * out on the way and the cure after a wait. The first meeting with the belly only raises the bar;
 * the rubbing after it does the filling. The stages run from waiting through rubbing and full to
 * cured, and the move counts are chosen to stop one move before each change and then cross it.
 */
#include "tools/held/P019.h"

#include <string>

#include <gtest/gtest.h>

#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "framework/QVSprite.h"
#include "tools/HeldToolStage.h"

namespace {

using mibbo::testing::HeldToolStage;

class P019Test : public HeldToolStage {
 protected:
  P019* open19(const std::string& model) {
    writeStory({19, 1, 1, 1, 1, 1}, 2, model);
    room = open();
    return room ? toolOn<P019>(room, 1) : nullptr;
  }
  Treat* room = nullptr;
};

TEST_F(P019Test, RubbingTheBellyFillsTheBarWithTwoWindsOnTheWayAndOneAfter) {
  for (const char* model : {"vampire", "primitiveman"}) {
    SCOPED_TRACE(model);
    P019* bottle = open19(model);
    ASSERT_NE(bottle, nullptr);
    ASSERT_NE(bottle->getBelly(), nullptr);
    EXPECT_FLOAT_EQ(bottle->getBar()->getPositionY(), P019::kBarHiddenY);
    pickUp(room, bottle);
    layOn(bottle, bottle->getBelly());  // the first meeting raises the bar
    driver->advance(0.3);
    EXPECT_EQ(bottle->getStage(), P019::kRubbing);
    EXPECT_FLOAT_EQ(bottle->getBar()->getPositionY(), P019::kBarShownY);
    EXPECT_FLOAT_EQ(bottle->getPercentage(), 0);
    // Each move adds 0.2 %, so 169 moves give 33.8 %, just below the first wind, and the next one
    // gives 34 %.
    rubOver(bottle, bottle->getBelly(), 169);
    EXPECT_EQ(bottle->getWinds(), 0);
    rubOver(bottle, bottle->getBelly(), 1);
    EXPECT_FLOAT_EQ(bottle->getPercentage(), 34);
    EXPECT_EQ(bottle->getWinds(), 1) << "at 34 %";
    // 170 + 329 = 499 moves make 99.8 %, which does not yet count as full; move 500 does.
    rubOver(bottle, bottle->getBelly(), 329);
    EXPECT_EQ(bottle->getStage(), P019::kRubbing) << "99.8 % is not past 99.8 %";
    rubOver(bottle, bottle->getBelly(), 1);
    EXPECT_EQ(bottle->getStage(), P019::kFull);
    EXPECT_EQ(bottle->getWinds(), 2);
    EXPECT_FALSE(bottle->isHeld()) << "the bottle goes back when the bar is full";
    rubOver(bottle, bottle->getBelly(), 30);  // 0.5 s of the 2.5 s wait
    EXPECT_FLOAT_EQ(bottle->getPercentage(), 100);
    driver->release();
    // 0.5 s + 1.5 s = 2 s of the wait: the bar is already down but the cure is still open. The 0.6
    // s after that pass the 2.5 s.
    driver->advance(1.5);
    EXPECT_FLOAT_EQ(bottle->getBar()->getPositionY(), P019::kBarHiddenY);
    EXPECT_FALSE(bottle->getIsCompleted());
    driver->advance(0.6);
    EXPECT_EQ(bottle->getWinds(), 3);
    EXPECT_TRUE(bottle->getIsCompleted());
    EXPECT_EQ(bottle->getStage(), P019::kCured);
  }
}

TEST_F(P019Test, MovesAwayFromTheBellyFillNothing) {
  P019* bottle = open19("vampire");
  ASSERT_NE(bottle, nullptr);
  pickUp(room, bottle);
  finger = world(room->getPlate(1)) + engine::Vec2{30, 0};  // on the plates' side
  // The finger swings between 30 and 34 units beside the plate, so every frame brings a real move
  // and only the missing belly keeps the bar empty.
  for (int i = 0; i < 30; ++i) {
    finger += engine::Vec2{i % 2 ? -4.0f : 4.0f, 0};
    driver->move(finger);
    driver->frame();
  }
  EXPECT_EQ(bottle->getStage(), P019::kWaiting);
  EXPECT_FLOAT_EQ(bottle->getBar()->getPositionY(), P019::kBarHiddenY);
  letGo();
  EXPECT_EQ(bottle->getIcon()->getPosition(), bottle->getIcon()->getSavedPosition());
}

TEST_F(P019Test, TheRoomIsDrawnWithTheBottleOnTheBellyAndTheBarRisen) {
  engine::RenderStage screen;
  ASSERT_TRUE(screen.isReady());
  driver = &screen;
  P019* bottle = open19("vampire");
  ASSERT_NE(bottle, nullptr);
  pickUp(room, bottle);
  layOn(bottle, bottle->getBelly());
  // 150 moves fill about 30 % of the bar, so the picture is taken before the first wind.
  rubOver(bottle, bottle->getBelly(), 150);
  save(screen.capture(), "treat-p19-belly.png");
}

}  // namespace
