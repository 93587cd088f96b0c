/*
 * Checks an injection given by pushing a plunger in steps inside a close-up, from bringing the
 * syringe to the arm until the cure is reported. The gestures come from the shared `mibbo::play`
 * helpers, and the fixture only ties them to its `driver`. A step once given is kept, through a
 * pull back and through closing the close-up, and the last step starts a wait and a withdrawal
 * before the cure. The tests therefore read the state between those moments, and must advance the
 * clock past the tool's own delays before they expect completion.
 */
#include "tools/target/P040.h"

#include <gtest/gtest.h>

#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "play/ToolPlays.h"
#include "scenes/Treat/TreatStage.h"
#include "tools/ToolPictures.h"
#include "tools/parts/ToolPopup.h"

namespace {

using mibbo::testing::TreatStage;

// The vampire (bed 1), the wolf seen from behind and the boy of the real stories get the injection.
class P040Test : public TreatStage {
 protected:
  P040* syringe(Treat* room, int plate) { return dynamic_cast<P040*>(room->getToolOnPlate(plate)); }
  void bringToArm(Treat* room, int plate) { mibbo::play::bringSyringeToArm(*driver, room, plate); }
  // Presses the plunger and pushes it to the left by the units, in small moves.
  void push(P040* tool, float units) { mibbo::play::pushPlunger(*driver, tool, units); }
  void cure(Treat* room, int plate) { mibbo::play::cureInjection(*driver, room, plate); }
};

TEST_F(P040Test, FivePushesGiveTheInjectionAndSixInjectionsEndTheTreatment) {
  writeStory({40, 40, 40, 40, 40, 40});
  Treat* room = open();
  ASSERT_NE(room, nullptr);
  for (int plate = 1; plate <= 6; ++plate) {
    SCOPED_TRACE(plate);
    P040* tool = syringe(room, plate);
    ASSERT_NE(tool->getTarget(), nullptr);
    cure(room, plate);
    EXPECT_EQ(tool->getStep(), P040::kSteps);
    EXPECT_TRUE(tool->getIsCompleted());
    EXPECT_FALSE(tool->getCloseUp()->isOpen());
    EXPECT_TRUE(room->arePlatesEnabled());
    EXPECT_EQ(tool->getIcon()->getPosition(), tool->getIcon()->getSavedPosition());
  }
  // The end of the treatment comes with a delay: nothing is reported right after the sixth cure,
  // and exactly one report has arrived five seconds later.
  EXPECT_EQ(completions, 0);
  driver->advance(5);
  EXPECT_EQ(completions, 1);
}

TEST_F(P040Test, EachStepMovesThePlungerFillsAMarkerAndShrinksTheLiquid) {
  writeStory({40, 1, 1, 1, 1, 1});
  Treat* room = open();
  P040* tool = syringe(room, 1);
  bringToArm(room, 1);
  ASSERT_TRUE(tool->getCloseUp()->isOpen());
  QVSprite* plunger = tool->getPush();
  engine::Vec2 start = plunger->getPosition();
  float length = tool->getLiquid()->getScaleY();
  // The extra 5 units carry the push safely over the second threshold but not to a third, and the
  // plunger must then stand at exactly two whole steps.
  push(tool, 2 * P040::kStepUnits + 5);  // two steps and a little
  EXPECT_EQ(tool->getStep(), 2);
  EXPECT_FLOAT_EQ(plunger->getPositionX(), start.x - 2 * P040::kStepUnits);
  EXPECT_FLOAT_EQ(plunger->getPositionY(), start.y);
  // Each of the five steps takes a fifth of the starting length, so after two of them 1 - 2/5 =
  // 0.6 is left.
  EXPECT_FLOAT_EQ(tool->getLiquid()->getScaleY(), length * 0.6f);
  // Markers are numbered from 1 and fill in order: 1 and 2 are full, 3 to 5 still empty.
  for (int number = 1; number <= P040::kSteps; ++number)
    EXPECT_EQ(tool->getMarker(number)->getSpriteFileName(),
              number <= 2 ? "game/ui/arrowSmall_full.png" : "game/ui/arrowSmall_empty.png")
        << number;
  push(tool, -60);  // pulled back: the medicine given stays given
  EXPECT_EQ(tool->getStep(), 2);
  // Ten steps' worth of travel must stop at kSteps, and the liquid ends at a scale of 0 instead of
  // going negative.
  push(tool, 10 * P040::kStepUnits);  // far past the end: five steps in all
  EXPECT_EQ(tool->getStep(), P040::kSteps);
  EXPECT_FLOAT_EQ(tool->getLiquid()->getScaleY(), 0);
  EXPECT_FALSE(tool->getIsCompleted()) << "the syringe waits a second";
  // The barrel's place is read before the withdrawal starts, so that the shift of (50, -50) can be
  // measured afterwards.
  engine::Vec2 barrel = tool->getCloseUp()->getLayout()->getSubNodeByKey("syringe")->getPosition();
  // The added 0.1 seconds make sure that the withdrawal has ended before the position is read.
  driver->advance(P040::kWithdrawDelay + P040::kWithdrawSeconds + 0.1);
  engine::Vec2 withdrawn = tool->getCloseUp()->getLayout()->getSubNodeByKey("syringe")->getPosition();
  EXPECT_FLOAT_EQ(withdrawn.x - barrel.x, 50);
  EXPECT_FLOAT_EQ(withdrawn.y - barrel.y, -50);
  driver->advance(1);
  EXPECT_TRUE(tool->getIsCompleted());
}

TEST_F(P040Test, ClosedHalfwayTheSyringeKeepsItsStepsAndTheCureWaits) {
  writeStory({40, 1, 1, 1, 1, 1});
  Treat* room = open();
  P040* tool = syringe(room, 1);
  bringToArm(room, 1);
  push(tool, 3 * P040::kStepUnits + 5);
  driver->tap(world(tool->getCloseUp()->getLayout()->getSubNodeByKey(ToolPopup::kCloseKey)));
  driver->advance(1);
  EXPECT_FALSE(tool->getIsCompleted());
  EXPECT_TRUE(room->arePlatesEnabled());
  EXPECT_EQ(tool->getIcon()->getPosition(), tool->getIcon()->getSavedPosition());
  bringToArm(room, 1);
  EXPECT_EQ(tool->getStep(), 3);
  // Three steps are kept from the first visit, so two more reach five; had the count started
  // again, this push would not complete the cure.
  push(tool, 2 * P040::kStepUnits + 5);
  driver->advance(P040::kWithdrawDelay + P040::kWithdrawSeconds + 1);
  EXPECT_TRUE(tool->getIsCompleted());
  bringToArm(room, 1);  // done: no second close-up
  EXPECT_FALSE(tool->getCloseUp()->isOpen());
}

TEST_F(P040Test, ClosedWhileTheSyringeWaitsTheCureIsStillReportedOnce) {
  writeStory({40, 1, 1, 1, 1, 1});
  Treat* room = open();
  P040* tool = syringe(room, 1);
  bringToArm(room, 1);
  push(tool, 5 * P040::kStepUnits + 10);
  // The close-up is closed after the fifth step but before the withdrawal. The cure must be there
  // within 0.2 seconds, without waiting for kWithdrawDelay.
  driver->tap(world(tool->getCloseUp()->getLayout()->getSubNodeByKey(ToolPopup::kCloseKey)));
  driver->advance(0.2);
  EXPECT_TRUE(tool->getIsCompleted());
  driver->advance(P040::kWithdrawDelay + P040::kWithdrawSeconds + 1);  // the withdrawal's moment passes
  EXPECT_FALSE(tool->getCloseUp()->isOpen());
  EXPECT_TRUE(room->arePlatesEnabled());
  // The qualified name is needed because this fixture's own cure hides the base class's one and
  // would play an injection, while plates 2 to 6 hold tool 1.
  for (int plate = 2; plate <= 6; ++plate) TreatStage::cure(room, plate);
  driver->advance(5);
  EXPECT_EQ(completions, 1);
}

TEST_F(P040Test, EveryRealPatientHasThePlace) {
  for (const char* model : {"vampire", "wolfBack", "boy"}) {
    SCOPED_TRACE(model);
    // Each pass writes a new story and opens a new room, so the room and tool pointers are taken
    // afresh for each patient.
    writeStory({40, 1, 1, 1, 1, 1}, 3, model);
    Treat* room = open();
    P040* tool = syringe(room, 1);
    ASSERT_NE(tool->getTarget(), nullptr);
    EXPECT_FLOAT_EQ(tool->getTarget()->getContentSize().width, 100);
    EXPECT_FLOAT_EQ(tool->getTarget()->getContentSize().height, 100);
  }
}

TEST_F(P040Test, TheInjectionIsDrawn) {
  engine::RenderStage screen;
  ASSERT_TRUE(screen.isReady());
  driver = &screen;
  writeStory({40, 1, 1, 1, 1, 1}, 3, "boy");
  Treat* room = open();
  P040* tool = syringe(room, 1);
  driver->press(plateAt(room, 1));
  driver->advance(0.3);
  EXPECT_TRUE(mibbo::testing::saveToolPicture(screen, "p40-held"));
  // The syringe is let go and given half a second to return, because bringToArm is to start again
  // from a syringe at rest on its plate.
  driver->release();
  driver->advance(0.5);
  bringToArm(room, 1);
  EXPECT_TRUE(mibbo::testing::saveToolPicture(screen, "p40-closeup"));
  push(tool, 2 * P040::kStepUnits + 5);
  EXPECT_TRUE(mibbo::testing::saveToolPicture(screen, "p40-pushed"));
  // Two steps are already given, so three more make the five that complete the injection.
  push(tool, 3 * P040::kStepUnits + 5);
  driver->advance(3);
  EXPECT_TRUE(tool->getIsCompleted());
}

}  // namespace
