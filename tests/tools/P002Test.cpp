/*
 * Plays the ice bag through the room: bringing it to the fever opens a list of bags, the chosen
 * bag cools the forehead, and the tool is completed only when that bag lies in its tray. The
 * fixture offers these steps singly and as one whole cure, so that a case can stop between them.
 * Their order matters, because there is no bag before one is chosen and it cannot be moved while
 * it cools. The plates are shut during the cooling and until the bag is in the tray, but open
 * again if the list is closed without a choice.
 */
#include "tools/target/P002.h"

#include <gtest/gtest.h>

#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "play/ToolPlays.h"
#include "scenes/Treat/TreatStage.h"
#include "tools/ToolPictures.h"
#include "tools/parts/ToolItemPopup.h"

namespace {

using mibbo::testing::TreatStage;

// The vampire of the real stories has the fever (bed 1).
class P002Test : public TreatStage {
 protected:
  // Null when the plate holds another tool, so the callers ask only for plates to which their
  // story gave tool 2.
  P002* iceBag(Treat* room, int plate) { return dynamic_cast<P002*>(room->getToolOnPlate(plate)); }
  void bringToFever(Treat* room, int plate) { mibbo::play::bringIceBagToFever(*driver, room, plate); }
  void chooseBag(P002* tool, int number) { mibbo::play::chooseItem(*driver, tool->getBagList(), number); }
  void bagToTray(P002* tool) {
    // The bag is both the thing carried and the point that has to reach the tray.
    pickAndMove(world(tool->getBag()), tool->getBag(), tool->getBag(), tool->getTray());
    // Leaves time for the tray to slide away with the bag.
    driver->advance(1);
  }
  // From the plate to the bag in the tray.
  void cure(Treat* room, int plate, int bag) {
    // This cure hides the stage's own cure(room, plate), which a call with two arguments would
    // otherwise reach.
    bringToFever(room, plate);
    chooseBag(iceBag(room, plate), bag);
    // Covers the list closing (0.6 s) and the cooling (3 s), with 0.9 s left for the tray to
    // arrive.
    driver->advance(4.5);
    bagToTray(iceBag(room, plate));
  }
};

TEST_F(P002Test, AnyBagCoolsTheFeverAndSixBagsInTheirTraysEndTheTreatment) {
  writeStory({2, 2, 2, 2, 2, 2});
  Treat* room = open();
  ASSERT_NE(room, nullptr);
  for (int plate = 1; plate <= 6; ++plate) {
    SCOPED_TRACE(plate);
    P002* tool = iceBag(room, plate);
    ASSERT_NE(tool->getFeverMark(), nullptr);
    // Six plates share four bags: they take 1, 2, 3, 4, 1, 2, so each kind is tried at least once.
    int bag = (plate - 1) % 4 + 1;
    cure(room, plate, bag);
    EXPECT_EQ(tool->getStage(), P002::kCured);
    EXPECT_TRUE(tool->getIsCompleted());
    EXPECT_EQ(tool->getBag()->getSpriteFileName(), tool->getBagList()->getItem(bag)->getSpriteFileName());
    // The bag becomes a child of the tray, which is why it leaves the screen along with it.
    EXPECT_EQ(tool->getBag()->getParent(), tool->getTray());
    EXPECT_LT(tool->getTray()->getPositionY(), tool->getTray()->getSavedPosition().y - 400) << "slid away";
    EXPECT_TRUE(room->arePlatesEnabled());
  }
  EXPECT_EQ(completions, 0);
  driver->advance(5);
  EXPECT_EQ(completions, 1);
}

TEST_F(P002Test, TheFeverFadesWithTheBarWhileThePlatesAndTheBagStayStill) {
  writeStory({2, 1, 1, 1, 1, 1});
  Treat* room = open();
  P002* tool = iceBag(room, 1);
  // Read before the cooling starts, because the particles shrink from this size.
  float startSize = tool->getFeverParticles()->getStartSize();
  bringToFever(room, 1);
  chooseBag(tool, 2);
  driver->advance(0.6 + 1.5);  // the list closes, then half the cooling
  EXPECT_EQ(tool->getStage(), P002::kCooling);
  // The bar rises to 100 as the fever falls: halfway, the opacity is near 255 / 2, about 128, and
  // the particles are at half size. The tolerances absorb small differences in when the cooling
  // begins.
  EXPECT_NEAR(tool->getProgressBar()->getPercentage(), 50, 5);
  EXPECT_NEAR(tool->getFeverPicture()->getOpacity(), 128, 15);
  EXPECT_NEAR(tool->getFeverParticles()->getStartSize(), startSize / 2, startSize * 0.05f);
  EXPECT_FALSE(room->arePlatesEnabled());
  engine::Vec2 lying = tool->getBag()->getPosition();
  driver->drag(world(tool->getBag()), world(tool->getBag()) + engine::Vec2{0, -150}, 0.2, 4);
  EXPECT_EQ(tool->getBag()->getPosition(), lying) << "a cooling bag stays on the forehead";
  // About 1.5 s of cooling remain, so 2 s see it through to the stage where the bag can be taken.
  driver->advance(2);
  EXPECT_EQ(tool->getStage(), P002::kBagOut);
  EXPECT_FLOAT_EQ(tool->getProgressBar()->getPercentage(), 100);
  EXPECT_FALSE(tool->getFeverPicture()->isVisible());
  EXPECT_EQ(tool->getTray()->getPosition(), tool->getTray()->getSavedPosition());
  // A cooled fever is not yet a cure; the tool and the plates wait for the bag to reach the tray.
  EXPECT_FALSE(tool->getIsCompleted());
  EXPECT_FALSE(room->arePlatesEnabled());
}

TEST_F(P002Test, ABagDroppedBesideTheTrayGoesBackToTheForeheadAndCanBeTriedAgain) {
  writeStory({2, 1, 1, 1, 1, 1});
  Treat* room = open();
  P002* tool = iceBag(room, 1);
  bringToFever(room, 1);
  chooseBag(tool, 1);
  driver->advance(4.5);
  engine::Vec2 forehead = tool->getBag()->getSavedPosition();
  // A drop 120 units to the side misses the tray, and half a second is enough for the bag to
  // return.
  driver->drag(world(tool->getBag()), world(tool->getBag()) + engine::Vec2{120, 0}, 0.2, 4);
  driver->advance(0.5);
  EXPECT_EQ(tool->getBag()->getPosition(), forehead);
  // The stage has not moved back, so the second try needs no new choice and no new cooling.
  EXPECT_EQ(tool->getStage(), P002::kBagOut);
  EXPECT_TRUE(tool->getBag()->isEnabled());
  bagToTray(tool);
  EXPECT_TRUE(tool->getIsCompleted());
}

TEST_F(P002Test, ClosingTheListKeepsTheFeverAndOpensThePlates) {
  writeStory({2, 1, 1, 1, 1, 1});
  Treat* room = open();
  P002* tool = iceBag(room, 1);
  bringToFever(room, 1);
  driver->tap(world(tool->getBagList()->getLayout()->getSubNodeByKey(ToolPopup::kCloseKey)));
  driver->advance(1);
  EXPECT_EQ(tool->getStage(), P002::kFever);
  // No bag exists until one is chosen, so closing the list leaves nothing on the forehead.
  EXPECT_EQ(tool->getBag(), nullptr);
  EXPECT_TRUE(room->arePlatesEnabled());
  EXPECT_EQ(tool->getIcon()->getPosition(), tool->getIcon()->getSavedPosition());
  cure(room, 1, 4);  // and it can still cure
  EXPECT_TRUE(tool->getIsCompleted());
}

TEST_F(P002Test, APatientWithoutFeverHasNothingToCool) {
  writeStory({2, 1, 1, 1, 1, 1}, 3, "boy");
  Treat* room = open();
  P002* tool = iceBag(room, 1);
  EXPECT_EQ(tool->getFeverMark(), nullptr);
  // With no fever mark to aim at, the drag ends on the patient itself, and the list must still
  // stay shut.
  driver->drag(plateAt(room, 1), world(room->getModel()), 0.3, 8);
  driver->advance(0.5);
  EXPECT_FALSE(tool->getBagList()->isOpen());
  EXPECT_TRUE(room->arePlatesEnabled());
}

TEST_F(P002Test, TheCoolingBagAndTheTrayAreDrawn) {
  engine::RenderStage screen;
  ASSERT_TRUE(screen.isReady());
  driver = &screen;
  writeStory({2, 1, 1, 1, 1, 1}, 3, "dragon");
  Treat* room = open();
  P002* tool = iceBag(room, 1);
  driver->frame();
  EXPECT_TRUE(mibbo::testing::saveToolPicture(screen, "p02-fever"));
  bringToFever(room, 1);
  EXPECT_TRUE(mibbo::testing::saveToolPicture(screen, "p02-bags"));
  chooseBag(tool, 3);
  // After 0.6 s for the list, 1.4 of the 3 s of cooling have passed, so the picture shows a fever
  // about half faded.
  driver->advance(2);
  EXPECT_TRUE(mibbo::testing::saveToolPicture(screen, "p02-cooling"));
  // Brings the wait to 4.5 s, as in cure, so the tray is in view.
  driver->advance(2.5);
  EXPECT_TRUE(mibbo::testing::saveToolPicture(screen, "p02-tray"));
  bagToTray(tool);
  EXPECT_TRUE(tool->getIsCompleted());
}

}  // namespace
