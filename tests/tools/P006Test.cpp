/*
 * Plays the eye drops on patients with red eyes: the bottle is carried to an eye and locks over
 * it, a squeeze button appears, and three squeezes fade the redness away and send the bottle back.
 * `settleOver` has to come before `squeeze`, since the button shows only while an eye is locked,
 * and the bottle has to be back before it is taken to the next eye. Both helpers pass on to shared
 * play functions, which work with the fixture's `driver`, and `settleOver` also hands over the
 * `room` that `open6` stored.
 */
#include "tools/held/P006.h"

#include <string>

#include <gtest/gtest.h>

#include "characters/PeopleModel.h"
#include "characters/RedEyeSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "framework/QVSprite.h"
#include "play/ToolPlays.h"
#include "tools/HeldToolStage.h"

namespace {

using mibbo::testing::HeldToolStage;

class P006Test : public HeldToolStage {
 protected:
  // Gives null when the room does not open. It must run before `settleOver`, which uses the stored
  // `room`.
  P006* open6(const std::string& model) {
    writeStory({6, 1, 1, 1, 1, 1}, 3, model);
    room = open();
    return room ? toolOn<P006>(room, 1) : nullptr;
  }
  // Brings the bottle's nozzle to the eye and lifts the finger; the bottle settles over the eye.
  void settleOver(P006* drops, engine::Node* eye) { mibbo::play::settleDropsOver(*driver, room, drops, eye); }
  // Plays one whole squeeze, so that the faded eye and the lowered gauge can be checked right
  // after it.
  void squeeze(P006* drops) { mibbo::play::squeezeDrops(*driver, drops); }
  Treat* room = nullptr;
};

TEST_F(P006Test, ThreeSqueezesOverEachRedEyeCureItAndBothEyesCureThePatient) {
  for (const char* model : {"vampire", "dragon", "primitiveman"}) {
    SCOPED_TRACE(model);
    P006* drops = open6(model);
    ASSERT_NE(drops, nullptr);
    // Copied, because a cured eye is taken out of the tool's list while the loop is still going
    // through both.
    std::vector<engine::Node*> eyes = drops->getMarks().marks();
    ASSERT_EQ(eyes.size(), 2u);
    for (engine::Node* eye : eyes) {
      settleOver(drops, eye);
      ASSERT_EQ(drops->getLockedEye(), eye);
      EXPECT_TRUE(drops->getSqueeze()->isVisible());
      EXPECT_FALSE(room->arePlatesEnabled());
      EXPECT_EQ(room->getModel()->getMode(), PeopleModel::kModelStopped) << "the patient holds still";
      squeeze(drops);
      // Each squeeze takes a third of 255, that is 85: the opacity goes from 170 to 85 and, with
      // the third, to 0.
      EXPECT_EQ(eye->getOpacity(), 170);
      EXPECT_FLOAT_EQ(drops->getGauge()->getPercentage(), P006::kGaugeStart - P006::kGaugeStep);
      squeeze(drops);
      EXPECT_EQ(eye->getOpacity(), 85);
      squeeze(drops);
      // The third squeeze takes the eye off the list and frees the bottle at once; the opacity of
      // 0 and the bottle's return are checked after a short wait.
      EXPECT_FALSE(drops->getMarks().contains(eye));
      EXPECT_EQ(drops->getLockedEye(), nullptr);
      EXPECT_FALSE(drops->getSqueeze()->isVisible());
      EXPECT_TRUE(room->arePlatesEnabled());
      driver->advance(0.3);  // the bottle is back, its gauge full again
      EXPECT_EQ(drops->getIcon()->getPosition(), drops->getIcon()->getSavedPosition());
      EXPECT_FLOAT_EQ(drops->getGauge()->getPercentage(), P006::kGaugeStart);
      EXPECT_EQ(eye->getOpacity(), 0);
    }
    EXPECT_FALSE(drops->getIsCompleted()) << "the report waits a second after the last eye";
    // Follows the 0.3 seconds already waited in the loop. The check before it shows that the last
    // eye alone does not complete the tool at once.
    driver->advance(0.5);
    EXPECT_TRUE(drops->getIsCompleted());
  }
}

TEST_F(P006Test, ASecondSqueezeWhileADropFallsIsIgnored) {
  P006* drops = open6("vampire");
  ASSERT_NE(drops, nullptr);
  engine::Node* eye = drops->getMarks().marks().front();
  settleOver(drops, eye);
  driver->tap(world(drops->getSqueeze()));
  // Short enough that the first drop is still falling when the second tap comes.
  driver->advance(0.2);
  driver->tap(world(drops->getSqueeze()));
  driver->advance(1);
  // One squeeze's worth of fading: had the second tap counted, the eye would be at 85 and the
  // gauge a further step down.
  EXPECT_EQ(eye->getOpacity(), 170);
  EXPECT_FLOAT_EQ(drops->getGauge()->getPercentage(), P006::kGaugeStart - P006::kGaugeStep);
}

TEST_F(P006Test, TheSkeletonsRedEyeSlotFadesWithItsMark) {
  P006* drops = open6("dragon");
  ASSERT_NE(drops, nullptr);
  auto* eye = static_cast<RedEyeSprite*>(drops->getMarks().marks().front());
  // The slot to fade is found by the bone's name, so the two names have to be the same.
  EXPECT_EQ(eye->getSlotName(), eye->getBoneName());
  settleOver(drops, eye);
  squeeze(drops);
  EXPECT_EQ(eye->getOpacity(), 170);
}

TEST_F(P006Test, ABottleLetGoBeforeReachingAnEyeGoesBack) {
  P006* drops = open6("vampire");
  ASSERT_NE(drops, nullptr);
  pickUp(room, drops);
  // Short of an eye, so no lock happens and lifting the finger sends the bottle home.
  finger += engine::Vec2{100, -60};
  driver->move(finger);
  driver->frame();
  letGo();
  EXPECT_EQ(drops->getLockedEye(), nullptr);
  EXPECT_FALSE(drops->getSqueeze()->isVisible());
  EXPECT_EQ(drops->getIcon()->getPosition(), drops->getIcon()->getSavedPosition());
  EXPECT_TRUE(room->arePlatesEnabled());
}

TEST_F(P006Test, APatientWithoutRedEyeBonesHasNoRedEyes) {
  P006* drops = open6("monster");
  ASSERT_NE(drops, nullptr);
  EXPECT_TRUE(drops->getMarks().empty());
}

TEST_F(P006Test, TheRoomIsDrawnWithTheBottleOverARedEye) {
  engine::RenderStage screen;
  ASSERT_TRUE(screen.isReady());
  driver = &screen;
  P006* drops = open6("vampire");
  ASSERT_NE(drops, nullptr);
  settleOver(drops, drops->getMarks().marks().front());
  // Taps the button directly instead of calling `squeeze`, because the picture is wanted while the
  // drop is still in the air.
  driver->tap(world(drops->getSqueeze()));
  driver->advance(0.25);  // the drop on its way
  save(screen.capture(), "treat-p06-eyedrops.png");
}

}  // namespace
