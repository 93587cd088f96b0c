/*
 * Checks the drip, from the swelling on the patient's arm to the empty bag. The icon is dragged to
 * the arm, which opens a close-up; the bag waits there until it is tapped, then drains for five
 * seconds while the gauge falls, and the empty bag ends the treatment. The touches themselves come
 * from shared play functions, so these tests look mainly at the stage, the gauge and the state of
 * the room between them.
 */
#include "tools/target/P027.h"

#include <gtest/gtest.h>

#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/scene/ProgressTimer.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "play/ToolPlays.h"
#include "scenes/Treat/TreatStage.h"
#include "tools/ToolPictures.h"
#include "tools/parts/ToolPopup.h"

namespace {

using mibbo::testing::TreatStage;

// The vampire (bed 1) and the zombie's body (bed 2) of the real stories take the drip.
class P027Test : public TreatStage {
 protected:
  P027* drip(Treat* room, int plate) { return dynamic_cast<P027*>(room->getToolOnPlate(plate)); }
  // These wrappers hand over whatever driver points at when they are called, so they also work
  // after a test has switched to a drawing stage.
  void bringToArm(Treat* room, int plate) { mibbo::play::bringDripToArm(*driver, room, plate); }
  void connect(P027* tool) { mibbo::play::connectDrip(*driver, tool); }
  void cure(Treat* room, int plate) { mibbo::play::cureDrip(*driver, room, plate); }
};

TEST_F(P027Test, TheBagRunsEmptyInFiveSecondsAndSixDripsEndTheTreatment) {
  writeStory({27, 27, 27, 27, 27, 27});
  Treat* room = open();
  ASSERT_NE(room, nullptr);
  for (int plate = 1; plate <= 6; ++plate) {
    SCOPED_TRACE(plate);
    P027* tool = drip(room, plate);
    ASSERT_NE(tool->getSwelling(), nullptr);
    // A cure has to leave the icon back at rest and the plates enabled, or the next round could
    // not pick up its own drip.
    cure(room, plate);
    EXPECT_EQ(tool->getStage(), P027::kCured);
    EXPECT_TRUE(tool->getIsCompleted());
    EXPECT_FALSE(tool->getCloseUp()->isOpen());
    EXPECT_FALSE(tool->getSwelling()->isVisible());
    EXPECT_TRUE(room->arePlatesEnabled());
    EXPECT_EQ(tool->getIcon()->getPosition(), tool->getIcon()->getSavedPosition());
  }
  EXPECT_EQ(completions, 0);
  driver->advance(5);
  EXPECT_EQ(completions, 1);
}

TEST_F(P027Test, TheGaugeFallsFromFullToEmptyOnceTheBagIsTapped) {
  writeStory({27, 1, 1, 1, 1, 1});
  Treat* room = open();
  P027* tool = drip(room, 1);
  bringToArm(room, 1);
  ASSERT_TRUE(tool->getCloseUp()->isOpen());
  // Two seconds without a tap prove that opening the close-up doesn't start the flow.
  driver->advance(2);
  EXPECT_FLOAT_EQ(tool->getGauge()->getPercentage(), 100) << "nothing flows before the tap";
  EXPECT_EQ(tool->getStage(), P027::kWaiting);
  connect(tool);
  // The flow gets 0.3 s to start and then half of its five seconds, hence a gauge near 50. The
  // tolerance of 5 is a quarter of a second of flow.
  driver->advance(0.3 + 2.5);
  EXPECT_EQ(tool->getStage(), P027::kDripping);
  EXPECT_NEAR(tool->getGauge()->getPercentage(), 50, 5);
  EXPECT_FALSE(room->arePlatesEnabled());
  // That makes 5.5 s after connecting, just past the 5.3 s that the start and the full drain need.
  driver->advance(2.7);
  EXPECT_FLOAT_EQ(tool->getGauge()->getPercentage(), 0);
  EXPECT_TRUE(tool->getIsCompleted());
}

TEST_F(P027Test, ClosingBeforeTheBagIsEmptyTreatsNothingAndTheBagIsFullAgain) {
  writeStory({27, 1, 1, 1, 1, 1});
  Treat* room = open();
  P027* tool = drip(room, 1);
  bringToArm(room, 1);
  connect(tool);
  driver->advance(2);
  driver->tap(world(tool->getCloseUp()->getLayout()->getSubNodeByKey(ToolPopup::kCloseKey)));
  // About three seconds of flow were left, so a drain that went on behind the closed window would
  // have cured the patient by now.
  driver->advance(3.5);  // longer than what was left of the drip
  EXPECT_FALSE(tool->getIsCompleted());
  EXPECT_EQ(tool->getStage(), P027::kWaiting);
  EXPECT_FLOAT_EQ(tool->getGauge()->getPercentage(), 100);
  EXPECT_TRUE(room->arePlatesEnabled());
  EXPECT_TRUE(tool->getSwelling()->isVisible());
  // The second visit starts again from a full bag and has to go through to the cure.
  cure(room, 1);
  EXPECT_TRUE(tool->getIsCompleted());
}

TEST_F(P027Test, TheCloseUpShowsThePatientsOwnArm) {
  struct Case {
    const char* model;
    int bed;
    const char* picture;
  } cases[] = {{"vampire", 1, "game/treat/popups/vampire.png"}, {"zombieBody", 2, "game/treat/popups/zombie.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    writeStory({27, 1, 1, 1, 1, 1}, c.bed, c.model);
    Treat* room = open();
    EXPECT_EQ(drip(room, 1)->getCloseUp()->getLayout()->getSubSpriteByKey("back")->getSpriteFileName(), c.picture);
  }
  // The arm's picture goes by the patient and not by the exact model: the zombie's head shares the
  // picture of its body, and the wolf gets the vampire's.
  EXPECT_EQ(P027::pictureOf("zombieHead"), "zombie");
  EXPECT_EQ(P027::pictureOf("wolf"), "vampire");
}

TEST_F(P027Test, APatientWithoutTheDripPlaceGetsNoDrip) {
  writeStory({27, 1, 1, 1, 1, 1}, 3, "boy");
  Treat* room = open();
  P027* tool = drip(room, 1);
  // No swelling means no place to let the drip go, so dragging it onto the patient must open
  // nothing and leave the plates enabled.
  EXPECT_EQ(tool->getSwelling(), nullptr);
  driver->drag(plateAt(room, 1), world(room->getModel()), 0.3, 8);
  driver->advance(0.5);
  EXPECT_FALSE(tool->getCloseUp()->isOpen());
  EXPECT_TRUE(room->arePlatesEnabled());
}

TEST_F(P027Test, TheDripOnTheZombieIsDrawn) {
  engine::RenderStage screen;
  ASSERT_TRUE(screen.isReady());
  driver = &screen;
  writeStory({27, 1, 1, 1, 1, 1}, 2, "zombieBody");
  Treat* room = open();
  P027* tool = drip(room, 1);
  driver->frame();
  EXPECT_TRUE(mibbo::testing::saveToolPicture(screen, "p27-arm"));
  bringToArm(room, 1);
  EXPECT_TRUE(mibbo::testing::saveToolPicture(screen, "p27-closeup"));
  connect(tool);
  // Halfway through the drain, so the picture shows a partly empty bag; the four seconds after it
  // carry the drip past its end.
  driver->advance(2.5);
  EXPECT_TRUE(mibbo::testing::saveToolPicture(screen, "p27-dripping"));
  driver->advance(4);
  EXPECT_TRUE(tool->getIsCompleted());
}

}  // namespace
