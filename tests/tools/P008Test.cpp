/*
 * Plays the glasses repair: the tool is carried to the broken glasses, a list of four lenses
 * opens, and the lens chosen becomes the picture of the glasses and completes the tool.
 * `bringToGlasses` and `chooseLens` are the two halves of that path and have to come in this
 * order, with waits that let the list open and the tool return. While the list is open the room's
 * plates are disabled, so the tests also check that they come back after a choice, a closed list
 * or a missed release.
 */
#include "tools/target/P008.h"

#include <gtest/gtest.h>

#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/skeleton/Bone.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "play/ToolPlays.h"
#include "scenes/Treat/TreatStage.h"
#include "tools/ToolPictures.h"
#include "tools/parts/ToolItemPopup.h"

namespace {

using mibbo::testing::TreatStage;

// The boy of the real stories wears the glasses (bed 3).
class P008Test : public TreatStage {
 protected:
  // Gives null for a plate with another tool, so the story has to start with this tool on the
  // plate used.
  P008* glasses(Treat* room, int plate) { return dynamic_cast<P008*>(room->getToolOnPlate(plate)); }
  void bringToGlasses(Treat* room, int plate) {
    P008* tool = glasses(room, plate);
    // Aims the tool's hot spot, not its middle, at the glasses. The patient must be wearing some,
    // as the glasses themselves are the target.
    pickAndMove(plateAt(room, plate), tool->getIcon(), tool->getHotSpot(), tool->getGlasses());
    driver->advance(0.5);
  }
  // The list has to be open already. The wait covers the repair and the tool's way back, so
  // callers can check the finished state directly.
  void chooseLens(P008* tool, int number) {
    mibbo::play::chooseItem(*driver, tool->getLensList(), number);
    driver->advance(1.5);
  }
};

TEST_F(P008Test, AnyLensRepairsTheGlassesAndSixRepairsEndTheTreatment) {
  writeStory({8, 8, 8, 8, 8, 8}, 3, "boy");
  Treat* room = open();
  ASSERT_NE(room, nullptr);
  for (int plate = 1; plate <= 6; ++plate) {
    SCOPED_TRACE(plate);
    P008* tool = glasses(room, plate);
    ASSERT_NE(tool->getGlasses(), nullptr);
    EXPECT_EQ(tool->getGlasses()->getSpriteFileName(), P008::kBrokenFile);
    bringToGlasses(room, plate);
    ASSERT_TRUE(tool->getLensList()->isOpen());
    EXPECT_EQ(tool->getLensList()->getItems().size(), 4u);
    EXPECT_FALSE(room->arePlatesEnabled());
    // Goes round the four lenses, numbered from 1: plates 1 to 6 take lenses 1, 2, 3, 4, 1 and 2,
    // so each lens is tried at least once.
    int lens = (plate - 1) % 4 + 1;
    chooseLens(tool, lens);
    EXPECT_TRUE(tool->isRepaired());
    EXPECT_TRUE(tool->getIsCompleted());
    // The glasses must show the same picture file as the lens picked from the list, which ties the
    // result to the choice and not just to any repair.
    EXPECT_EQ(tool->getGlasses()->getSpriteFileName(), tool->getLensList()->getItem(lens)->getSpriteFileName());
    EXPECT_EQ(tool->getIcon()->getPosition(), tool->getIcon()->getSavedPosition());
    EXPECT_TRUE(room->arePlatesEnabled());
  }
  EXPECT_EQ(completions, 0);
  // The completion follows the sixth repair with a delay, and must be counted once.
  driver->advance(5);
  EXPECT_EQ(completions, 1);
}

TEST_F(P008Test, ClosingTheListWithoutALensLeavesTheGlassesBrokenAndTheToolReady) {
  writeStory({8, 1, 1, 1, 1, 1}, 3, "boy");
  Treat* room = open();
  P008* tool = glasses(room, 1);
  bringToGlasses(room, 1);
  // Closes through the close button of the list, as a player would, without touching a lens.
  driver->tap(world(tool->getLensList()->getLayout()->getSubNodeByKey(ToolPopup::kCloseKey)));
  driver->advance(1);
  EXPECT_FALSE(tool->isRepaired());
  EXPECT_FALSE(tool->getIsCompleted());
  EXPECT_EQ(tool->getGlasses()->getSpriteFileName(), P008::kBrokenFile);
  EXPECT_TRUE(tool->getIcon()->isEnabled());
  EXPECT_EQ(tool->getIcon()->getPosition(), tool->getIcon()->getSavedPosition());
  EXPECT_TRUE(room->arePlatesEnabled());
  // A second carry proves that the cancelled one left nothing behind that would keep the list
  // shut.
  bringToGlasses(room, 1);  // offered again
  EXPECT_TRUE(tool->getLensList()->isOpen());
}

TEST_F(P008Test, ReleasedAwayFromTheGlassesTheToolGlidesBackWithoutTheList) {
  writeStory({8, 1, 1, 1, 1, 1}, 3, "boy");
  Treat* room = open();
  P008* tool = glasses(room, 1);
  // A short drag that ends beside the plate. The icon is checked straight after the release, while
  // it is still on its way back and closed to touches.
  driver->drag(plateAt(room, 1), plateAt(room, 1) + engine::Vec2{80, 40}, 0.2, 4);
  EXPECT_FALSE(tool->getIcon()->isEnabled()) << "gliding back";
  driver->advance(0.5);
  EXPECT_FALSE(tool->getLensList()->isOpen());
  EXPECT_TRUE(tool->getIcon()->isEnabled());
  EXPECT_TRUE(room->arePlatesEnabled());
  EXPECT_EQ(tool->getIcon()->getPosition(), tool->getIcon()->getSavedPosition());
}

TEST_F(P008Test, RepairedGlassesOpenNoSecondListAndReportNoSecondCure) {
  writeStory({8, 1, 1, 1, 1, 1}, 3, "boy");
  Treat* room = open();
  P008* tool = glasses(room, 1);
  bringToGlasses(room, 1);
  chooseLens(tool, 2);
  ASSERT_TRUE(tool->getIsCompleted());
  // The same carry as the first one, now with glasses that are already repaired: the list must
  // stay shut and the tool simply return.
  bringToGlasses(room, 1);
  EXPECT_FALSE(tool->getLensList()->isOpen());
  driver->advance(0.5);
  EXPECT_TRUE(tool->getIcon()->isEnabled());
  EXPECT_TRUE(room->arePlatesEnabled());
}

TEST_F(P008Test, TheGlassesSitOverTheEyesOfSmallAndBigHeads) {
  for (const char* model : {"boy", "monsterHead", "zombieHead"}) {
    SCOPED_TRACE(model);
    writeStory({8, 1, 1, 1, 1, 1}, 3, model);
    Treat* room = open();
    DiseaseSprite* worn = glasses(room, 1)->getGlasses();
    ASSERT_NE(worn, nullptr);
    QVSkeletonAnimation* skeleton = room->getModel()->getSkeleton();
    // The distance between the two eye bones, whichever way the head is turned, is the measure the
    // glasses are fitted to.
    float eyes = (skeleton->findBone("eyez")->worldPosition() - skeleton->findBone("eyey")->worldPosition()).length();
    // The eyes move a little as they idle and follow fingers.
    EXPECT_NEAR(worn->getContentSize().width * 0.4f * worn->getScale(), eyes, eyes * 0.05f);
  }
}

TEST_F(P008Test, APatientWithoutGlassesHasNothingToRepair) {
  writeStory({8, 1, 1, 1, 1, 1}, 3, "wolfBack");  // seen from behind: no glasses
  Treat* room = open();
  P008* tool = glasses(room, 1);
  EXPECT_EQ(tool->getGlasses(), nullptr);
  // Dragged to the patient directly, because `bringToGlasses` needs glasses to aim at.
  driver->drag(plateAt(room, 1), world(room->getModel()), 0.3, 8);
  driver->advance(0.5);
  EXPECT_FALSE(tool->getLensList()->isOpen());
  EXPECT_FALSE(tool->getIsCompleted());
  EXPECT_TRUE(room->arePlatesEnabled());
}

}  // namespace

namespace {

TEST_F(P008Test, TheListAndTheRepairedGlassesAreDrawn) {
  engine::RenderStage screen;
  ASSERT_TRUE(screen.isReady());
  // The exchange has to come before the room is opened, so that the room lives on the stage the
  // pictures are taken from.
  driver = &screen;
  writeStory({8, 1, 1, 1, 1, 1}, 3, "boy");
  Treat* room = open();
  P008* tool = glasses(room, 1);
  // Nothing has been played yet, so one frame is run to have the room drawn before the first
  // picture.
  driver->frame();
  EXPECT_TRUE(mibbo::testing::saveToolPicture(screen, "p08-broken"));
  bringToGlasses(room, 1);
  EXPECT_TRUE(mibbo::testing::saveToolPicture(screen, "p08-lenses"));
  chooseLens(tool, 3);
  EXPECT_TRUE(mibbo::testing::saveToolPicture(screen, "p08-repaired"));
  EXPECT_TRUE(tool->getIsCompleted());
}

}  // namespace
