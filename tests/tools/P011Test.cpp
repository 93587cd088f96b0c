/*
 * Drives the plaster tool with simulated touches and checks the state of the cuts, the pose of the
 * tool's icon and whether the room's plates stay usable. The room tests write a story with the
 * tool on plate 1, open the room and take a cut from open through covered and ready to healed: a
 * drop on the cut opens the list, a choice covers it, waiting makes the plaster ready and a tap
 * peels it. The driver also moves time on, so seconds spent in the helpers count towards the
 * delays under test.
 */
#include "tools/target/P011.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "play/ToolPlays.h"
#include "scenes/Treat/TreatStage.h"
#include "screens/ScreenChecks.h"
#include "tools/ToolPictures.h"
#include "tools/parts/ToolItemPopup.h"

namespace {

using mibbo::testing::TreatStage;

// The vampire of the real stories has the cuts (bed 1).
class P011Test : public TreatStage {
 protected:
  // Gives null when the plate holds another kind of tool, so the stories here put 11 first to have
  // the plasters on plate 1.
  P011* plasters(Treat* room, int plate) { return dynamic_cast<P011*>(room->getToolOnPlate(plate)); }
  const P011::Cut& cut(P011* tool, std::size_t index) { return tool->getCuts()[index]; }
  void dropOnCut(Treat* room, int plate, std::size_t index) { mibbo::play::dropPlasterOnCut(*driver, room, plate, index); }
  // The extra second lets the list close and the icon get back to its plate, which callers check
  // straight afterwards. It also uses up part of the wait before the plaster can be peeled.
  void choosePlaster(P011* tool, int number) {
    mibbo::play::chooseItem(*driver, tool->getPlasterList(), number);
    driver->advance(1);
  }
  void peel(P011* tool, std::size_t index) { mibbo::play::peelPlaster(*driver, tool, index); }
  // Every cut of the plate's tool covered, then every plaster peeled once it can be.
  void cure(Treat* room, int plate) { mibbo::play::curePlasters(*driver, room, plate); }
};

TEST_F(P011Test, EveryCutCoveredAndPeeledCuresAndTheTreatmentEnds) {
  writeStory({11, 1, 1, 1, 1, 1});
  Treat* room = open();
  ASSERT_NE(room, nullptr);
  P011* tool = plasters(room, 1);
  ASSERT_FALSE(tool->getCuts().empty());
  cure(room, 1);
  for (const P011::Cut& each : tool->getCuts()) {
    EXPECT_EQ(each.state, P011::kHealed);
    EXPECT_FALSE(each.outline->isVisible());
  }
  EXPECT_TRUE(tool->getIsCompleted());
  EXPECT_TRUE(room->arePlatesEnabled());
  // The fixture's own cure() hides the inherited one, so the other plates need the qualified name.
  // The completion is counted only once these five tools are done too.
  for (int plate = 2; plate <= 6; ++plate) TreatStage::cure(room, plate);
  driver->advance(5);
  EXPECT_EQ(completions, 1);
}

// The vampire's second story has scratches (tool 5) and cuts on its arms: a plaster lies on top of
// every mark, as it covers the skin.
TEST_F(P011Test, APlasterIsDrawnOverTheOtherMarksOfThePatient) {
  writeStory({11, 5, 1, 1, 1, 1});
  Treat* room = open();
  ASSERT_NE(room, nullptr);
  P011* tool = plasters(room, 1);
  ASSERT_FALSE(tool->getCuts().empty());
  dropOnCut(room, 1, 0);
  choosePlaster(tool, 1);
  const P011::Cut& covered = cut(tool, 0);
  ASSERT_NE(covered.plaster, nullptr);
  engine::Node* scene = director().getRunningScene();
  int marks = 0;
  // The marks are siblings of the cut's anchor, so the loop walks the children of their common
  // parent. Anchors of cuts, nodes that are no DiseaseSprite and hidden marks are skipped.
  for (engine::Node* other : covered.anchor->getParent()->getChildren()) {
    bool isCut = false;
    for (const P011::Cut& each : tool->getCuts()) isCut = isCut || each.anchor == other;
    if (isCut || !dynamic_cast<DiseaseSprite*>(other) || !other->isVisible()) continue;
    ++marks;
    EXPECT_TRUE(mibbo::testing::drawnOver(scene, covered.plaster, other)) << "a mark at z " << other->getZOrder();
  }
  // Without this check the test would also pass when the loop had compared the plaster with
  // nothing.
  EXPECT_GT(marks, 0) << "the scratches are on the patient";
}

TEST_F(P011Test, CutsLieOnDifferentCutBonesOfEveryRealPatient) {
  for (const char* model : {"vampire", "zombieBody", "primitiveman", "boyLeg"}) {
    SCOPED_TRACE(model);
    writeStory({11, 1, 1, 1, 1, 1}, 2, model);
    Treat* room = open();
    P011* tool = plasters(room, 1);
    std::set<std::string> bones;
    for (const P011::Cut& each : tool->getCuts()) {
      bones.insert(each.anchor->getBoneName());
      // rfind with position 0 can match only at the start, so a result of 0 means that the bone
      // name begins with "cut".
      EXPECT_EQ(each.anchor->getBoneName().rfind("cut", 0), 0u);
      EXPECT_EQ(each.state, P011::kOpen);
      EXPECT_EQ(each.anchor->getChildByTag(P011::kWoundTag), each.wound);
      EXPECT_FALSE(each.outline->isVisible());
    }
    EXPECT_GE(tool->getCuts().size(), 1u);
    EXPECT_LE(tool->getCuts().size(), 3u);
    // The set drops duplicates, so equal sizes prove that no two cuts share a bone.
    EXPECT_EQ(bones.size(), tool->getCuts().size());
  }
}

TEST_F(P011Test, AnglesFoldIntoAHalfTurn) {
  struct Case {
    // Whole half turns are added or taken away until the angle lies between -90 and 90, since a
    // plaster looks the same along its line either way: 120 - 180 = -60, and -330 + 360 = 30. Both
    // ends keep their sign, so 90 and -90 stay as they are.
    float in, out;
  } cases[] = {{0, 0}, {45, 45}, {90, 90}, {-90, -90}, {120, -60}, {-120, 60}, {180, 0}, {270, 90}, {-330, 30}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(P011::foldAngle(c.in), c.out) << c.in;
}

TEST_F(P011Test, TheToolLiesAlongTheCutAndTheChosenPlasterCoversIt) {
  writeStory({11, 1, 1, 1, 1, 1});
  Treat* room = open();
  P011* tool = plasters(room, 1);
  dropOnCut(room, 1, 0);
  EXPECT_FLOAT_EQ(tool->getIcon()->getRotation(), P011::foldAngle(cut(tool, 0).anchor->getRotation()));
  EXPECT_FLOAT_EQ(tool->getIcon()->getScale(), P011::kHeldShrink * tool->getIcon()->getSavedScale());
  ASSERT_TRUE(tool->getPlasterList()->isOpen());
  EXPECT_EQ(tool->getPlasterList()->getItems().size(), 8u);
  choosePlaster(tool, 6);
  ASSERT_NE(cut(tool, 0).plaster, nullptr);
  // The plaster on the skin must show the same picture as the list item with the chosen number.
  EXPECT_EQ(cut(tool, 0).plaster->getSpriteFileName(), tool->getPlasterList()->getItem(6)->getSpriteFileName());
  EXPECT_EQ(cut(tool, 0).state, P011::kCovered);
  EXPECT_TRUE(room->arePlatesEnabled()) << "other tools may work while the plaster sits";
  EXPECT_EQ(tool->getIcon()->getPosition(), tool->getIcon()->getSavedPosition());
}

TEST_F(P011Test, APlasterPeelsOnlyAfterFiveSecondsAndTheCureIsReportedOnce) {
  writeStory({11, 1, 1, 1, 1, 1});
  Treat* room = open();
  P011* tool = plasters(room, 1);
  dropOnCut(room, 1, 0);
  choosePlaster(tool, 1);
  peel(tool, 0);  // too early: it stays
  EXPECT_EQ(cut(tool, 0).state, P011::kCovered);
  EXPECT_FALSE(cut(tool, 0).outline->isVisible());
  // The second spent in choosePlaster has already passed, so a full delay from here is surely
  // enough for the plaster to become ready.
  driver->advance(P011::kPeelAfterSeconds);
  EXPECT_EQ(cut(tool, 0).state, P011::kReady);
  EXPECT_TRUE(cut(tool, 0).outline->isVisible());
  peel(tool, 0);
  EXPECT_EQ(cut(tool, 0).state, P011::kHealed);
  // A patient may have one to three cuts, so peeling the first completes the tool only when there
  // is no other.
  EXPECT_EQ(tool->getIsCompleted(), tool->getCuts().size() == 1);
  peel(tool, 0);  // a healed cut takes no second tap
  EXPECT_EQ(cut(tool, 0).state, P011::kHealed);
}

TEST_F(P011Test, ReleasedBesideTheCutsOrOnACoveredOneTheToolGlidesBack) {
  writeStory({11, 1, 1, 1, 1, 1});
  Treat* room = open();
  P011* tool = plasters(room, 1);
  // The drag ends a short way from the plate and off the cuts, so the list must stay shut and the
  // icon must be home after the half second.
  driver->drag(plateAt(room, 1), plateAt(room, 1) + engine::Vec2{90, -40}, 0.2, 4);
  driver->advance(0.5);
  EXPECT_FALSE(tool->getPlasterList()->isOpen());
  EXPECT_EQ(tool->getIcon()->getPosition(), tool->getIcon()->getSavedPosition());
  dropOnCut(room, 1, 0);
  choosePlaster(tool, 2);
  dropOnCut(room, 1, 0);  // covered already
  EXPECT_FALSE(tool->getPlasterList()->isOpen());
  EXPECT_EQ(tool->getIcon()->getPosition(), tool->getIcon()->getSavedPosition());
  EXPECT_TRUE(room->arePlatesEnabled());
}

TEST_F(P011Test, ClosingTheListLeavesTheCutOpen) {
  writeStory({11, 1, 1, 1, 1, 1});
  Treat* room = open();
  P011* tool = plasters(room, 1);
  dropOnCut(room, 1, 0);
  // Closing without a choice must undo the drop: the cut stays open without a plaster, and the
  // icon regains its full size.
  driver->tap(world(tool->getPlasterList()->getLayout()->getSubNodeByKey(ToolPopup::kCloseKey)));
  driver->advance(1);
  EXPECT_EQ(cut(tool, 0).state, P011::kOpen);
  EXPECT_EQ(cut(tool, 0).plaster, nullptr);
  EXPECT_FLOAT_EQ(tool->getIcon()->getScale(), tool->getIcon()->getSavedScale());
  EXPECT_TRUE(room->arePlatesEnabled());
}

TEST_F(P011Test, APatientWithoutCutBonesHasNoCuts) {
  writeStory({11, 1, 1, 1, 1, 1}, 3, "boy");
  Treat* room = open();
  EXPECT_TRUE(plasters(room, 1)->getCuts().empty());
}

TEST_F(P011Test, PlastersOnTheZombieAreDrawn) {
  engine::RenderStage screen;
  ASSERT_TRUE(screen.isReady());
  // The helpers work through this pointer, so it is switched before the room is opened; touches
  // and time then go to the stage that draws the pictures.
  driver = &screen;
  writeStory({11, 1, 1, 1, 1, 1}, 2, "zombieBody");
  Treat* room = open();
  P011* tool = plasters(room, 1);
  driver->frame();
  EXPECT_TRUE(mibbo::testing::saveToolPicture(screen, "p11-cuts"));
  dropOnCut(room, 1, 0);
  EXPECT_TRUE(mibbo::testing::saveToolPicture(screen, "p11-plasters"));
  choosePlaster(tool, 2);
  driver->advance(P011::kPeelAfterSeconds);
  EXPECT_TRUE(mibbo::testing::saveToolPicture(screen, "p11-peel"));
  EXPECT_EQ(cut(tool, 0).state, P011::kReady);
}

}  // namespace
