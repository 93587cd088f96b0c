/*
 * Holds an ice pack on a patient's swellings and follows their strength down until they are flat.
 * The pack is picked up, laid on a swelling and kept there for a counted number of frames, each of
 * which takes one unit of strength. A swelling leaves the pack's marks when it is cold enough, and
 * the cure is reported once none is left.
 */
#include "tools/held/P018.h"

#include <string>

#include <gtest/gtest.h>

#include "characters/PeopleModel.h"
#include "tools/HeldToolStage.h"

namespace {

using mibbo::testing::HeldToolStage;

class P018Test : public HeldToolStage {
 protected:
  P018* open18(const std::string& model) {
    writeStory({18, 1, 1, 1, 1, 1}, 2, model);
    room = open();
    return room ? toolOn<P018>(room, 1) : nullptr;
  }
  // Holds the pack still on the swelling for the frames.
  void holdOn(P018* pack, engine::Node* swelling, int frames) {
    // Laying the pack down counts as the first frame, so one fewer is run afterwards.
    layOn(pack, swelling);
    driver->frames(frames - 1);
  }
  Treat* room = nullptr;
};

TEST_F(P018Test, HoldingThePackOnEachSwellingFlattensItAndTheLastReportsTheCure) {
  for (const char* model : {"dragonBack", "boyLeg"}) {
    SCOPED_TRACE(model);
    P018* pack = open18(model);
    ASSERT_NE(pack, nullptr);
    // A copy of the list, because the swellings leave the pack's own marks as they are cured and
    // are still checked afterwards.
    std::vector<engine::Node*> swellings = pack->getMarks().marks();
    ASSERT_EQ(swellings.size(), 3u) << "one on each of the three bones";
    pickUp(room, pack);
    engine::Node* first = swellings.front();
    holdOn(pack, first, 60);
    EXPECT_TRUE(pack->isCooling());
    float cold = pack->getMarks().strengthOf(first);
    EXPECT_NEAR(cold, P018::kCold - 60, 1) << "one a tick, held still";
    // The scale is worked out one unit below the stored strength: with 190 of 250 left it is 189 /
    // 250 = 0.756.
    EXPECT_NEAR(first->getScale(), (cold - 1) / P018::kCold, 1e-4);
    for (engine::Node* swelling : swellings) {
      // The first swelling has already had 60 ticks and needs about 170 more, so 240 frames are
      // enough for it as well.
      holdOn(pack, swelling, 240);  // 230 ticks take 250 to 20
      EXPECT_FALSE(pack->getMarks().contains(swelling));
    }
    // Leaving the marks comes before being flat; the rest of the shrinking needs this short wait.
    driver->advance(0.3);
    for (engine::Node* swelling : swellings) EXPECT_FLOAT_EQ(swelling->getScaleY(), 0) << "flat";
    EXPECT_TRUE(pack->getIsCompleted());
    EXPECT_FALSE(pack->isCooling());
    letGo();
    EXPECT_EQ(pack->getIcon()->getPosition(), pack->getIcon()->getSavedPosition());
  }
}

TEST_F(P018Test, ThePackCoolsOnlyWhileItLiesOnASwelling) {
  P018* pack = open18("dragonBack");
  ASSERT_NE(pack, nullptr);
  engine::Node* swelling = pack->getMarks().marks().front();
  pickUp(room, pack);
  holdOn(pack, swelling, 30);
  float cold = pack->getMarks().strengthOf(swelling);
  finger += engine::Vec2{0, 250};  // off the leg
  driver->move(finger);
  driver->advance(1);
  EXPECT_FALSE(pack->isCooling());
  EXPECT_FLOAT_EQ(pack->getMarks().strengthOf(swelling), cold);
  letGo();
  driver->advance(1);
  EXPECT_FLOAT_EQ(pack->getMarks().strengthOf(swelling), cold) << "nothing cools on the plate";
  EXPECT_FALSE(pack->getIsCompleted());
}

TEST_F(P018Test, APatientWithoutSwellingBonesGetsNoSwelling) {
  P018* pack = open18("vampire");
  ASSERT_NE(pack, nullptr);
  EXPECT_TRUE(pack->getMarks().empty());
  pickUp(room, pack);
  driver->advance(1);
  letGo();
  EXPECT_FALSE(pack->getIsCompleted());
}

TEST_F(P018Test, TheRoomIsDrawnWithThePackOnASwelling) {
  engine::RenderStage screen;
  ASSERT_TRUE(screen.isReady());
  driver = &screen;
  P018* pack = open18("boyLeg");
  ASSERT_NE(pack, nullptr);
  pickUp(room, pack);
  // After 90 of the 230 ticks the swelling is still there to be drawn.
  holdOn(pack, pack->getMarks().marks().front(), 90);
  save(screen.capture(), "treat-p18-icepack.png");
}

}  // namespace
