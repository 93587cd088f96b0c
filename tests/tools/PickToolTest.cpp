/*
 * Plays the tools that pull lodged objects out of a patient and drop them into a tray. A test
 * holds a tool, moves its hot spot onto a lodged object so that the jaws take it, then moves the
 * jaws onto the tray to let it fall. The pull takes the object off the lodged list, the drop
 * raises the landed count, and the tool is cured once its objects have all landed. The helpers
 * share the driver and the finger's position, so a tool must be held before it can pull, and the
 * finger lifted afterwards.
 */
#include "tools/held/PickTool.h"

#include <filesystem>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/render/Image.h"
#include "engine/testing/RenderStage.h"
#include "framework/QVSprite.h"
#include "scenes/Treat/TreatStage.h"
#include "tools/held/P016.h"
#include "tools/held/P022.h"

namespace {

using mibbo::testing::TreatStage;

// The tweezers (16) and the pliers (22), played by touches on the models the stories give them.
class PickToolTest : public TreatStage {
 protected:
  // The same tool lies on all six plates, so a test may take whichever plate it likes, and the
  // cure test can finish the whole story with one kind of tool.
  Treat* openWithSix(int tool, const std::string& model, int bed) {
    writeStory({tool, tool, tool, tool, tool, tool}, bed, model);
    return open();
  }
  // The cast gives null when the plate's tool is not a PickTool.
  PickTool* picker(Treat* room, int plate) { return dynamic_cast<PickTool*>(room->getToolOnPlate(plate)); }

  // Pulls the first lodged object and drops it into the risen tray, the heldFinger kept down.
  void pullAndDrop(PickTool* tool) { mibbo::play::pullAndDrop(*driver, heldFinger, tool); }
  // The objects in the tool's tray (its other children are sparkles).
  static std::vector<QVSprite*> objectsInTray(PickTool* tool) {
    std::vector<QVSprite*> objects;
    for (engine::Node* child : tool->getTray()->getChildren())
      if (auto* sprite = dynamic_cast<QVSprite*>(child)) objects.push_back(sprite);
    return objects;
  }
  void cureWith(Treat* room, int plate) {
    holdTool(room, plate);
    PickTool* tool = picker(room, plate);
    // The count is read once, before the loop, because each pull shortens the lodged list.
    for (std::size_t left = tool->getLodged().size(); left > 0; --left) pullAndDrop(tool);
    liftFinger();
  }
};

// One case of the cure test: the tool number, the patient's model and bed, and the kind of object
// the tool is expected to choose for that patient.
struct Patient {
  int tool;
  const char* model;
  int bed;
  const char* kind;
};

class PickToolCureTest : public PickToolTest, public ::testing::WithParamInterface<Patient> {};

TEST_P(PickToolCureTest, SixToolsPullEveryObjectIntoTheirTraysAndCureThePatientOnce) {
  const Patient& patient = GetParam();
  Treat* room = openWithSix(patient.tool, patient.model, patient.bed);
  ASSERT_NE(room, nullptr);
  for (int plate = 1; plate <= 6; ++plate) {
    PickTool* tool = picker(room, plate);
    ASSERT_NE(tool, nullptr);
    std::size_t lodged = tool->getLodged().size();
    // At least two objects per tool also matters elsewhere: the test that drops a single bullet
    // expects its tool to be still uncured.
    EXPECT_GE(lodged, 2u);
    EXPECT_LE(lodged, 3u);
    cureWith(room, plate);
    EXPECT_TRUE(tool->getIsCompleted()) << "plate " << plate;
    EXPECT_EQ(tool->getLandedCount(), static_cast<int>(lodged));
    EXPECT_EQ(objectsInTray(tool).size(), lodged) << "what was pulled lies in the tray";
    // The next round takes a tool from another plate, so the plates must be open and the zoom
    // undone by now.
    EXPECT_TRUE(room->arePlatesEnabled());
    EXPECT_FALSE(room->isSceneZoomIn());
  }
  std::string kind = patient.tool == 16 ? dynamic_cast<P016*>(picker(room, 1))->getKind()
                                        : dynamic_cast<P022*>(picker(room, 1))->getKind();
  EXPECT_EQ(kind, patient.kind);
  driver->advance(1.5);
  EXPECT_LT(picker(room, 1)->getTray()->getPositionY(), 0) << "the tray slid away";

  // Used again after its cure the tool finds nothing and reports nothing.
  holdTool(room, 1);
  moveSpotOnto(picker(room, 1)->getHotSpot(), room->getModel());
  liftFinger();
  // A second report could come late, so time passes before the count is read: six cured tools make
  // one completion.
  driver->advance(5);
  EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(Stories, PickToolCureTest,
                         ::testing::Values(Patient{16, "monster", 1, "wood"}, Patient{16, "wolfBack", 3, "glass"},
                                           Patient{16, "primitiveman", 2, "stone"},
                                           Patient{22, "zombieBody", 2, "bullet"},
                                           Patient{22, "dragonBack", 2, "arrow"}));

TEST_F(PickToolTest, AToolLetGoWithAnObjectKeepsItAndTheTrayUpUntilItIsDropped) {
  Treat* room = openWithSix(22, "zombieBody", 2);
  auto* pliers = dynamic_cast<P022*>(picker(room, 1));
  std::size_t lodged = pliers->getLodged().size();
  holdTool(room, 1);
  moveSpotOnto(pliers->getHotSpot(), pliers->getLodged().front());
  EXPECT_TRUE(pliers->isHolding());
  EXPECT_EQ(pliers->getJaws()->getSpriteFileName(), "game/treat/bullet/out.png");
  // The object leaves the list at the pull, not at the drop, so while it is in the jaws it counts
  // neither as lodged nor as landed.
  EXPECT_EQ(pliers->getLodged().size(), lodged - 1);
  EXPECT_FALSE(room->arePlatesEnabled()) << "no other tool while the pliers work";
  liftFinger();
  // Lifting the finger opens the plates again but drops nothing: the bullet stays in the jaws and
  // the tray stays up for the next hold.
  EXPECT_TRUE(pliers->isHolding());
  EXPECT_TRUE(pliers->getJaws()->isVisible());
  EXPECT_TRUE(room->arePlatesEnabled());
  EXPECT_FLOAT_EQ(pliers->getTray()->getPositionY(), pliers->getTray()->getSavedPosition().y) << "up";

  holdTool(room, 1);
  moveSpotOnto(pliers->getJaws(), pliers->getTray());
  EXPECT_FALSE(pliers->isHolding());
  EXPECT_EQ(pliers->getLandedCount(), 1);
  liftFinger();
  EXPECT_FALSE(pliers->getIsCompleted());
}

TEST_F(PickToolTest, PullingABulletHealsItsWoundAndTheBulletLandsOnItsSideInTheTray) {
  Treat* room = openWithSix(22, "zombieBody", 2);
  PickTool* pliers = picker(room, 1);
  std::vector<engine::RefPtr<DiseaseSprite>> bullets, wounds;  // a pulled bullet leaves the scene
  for (DiseaseSprite* bullet : pliers->getLodged()) {
    bullets.emplace_back(bullet);
    // Each wound is looked up while its bullet is still lodged and stored at the same index, so
    // the pairs can be compared after the pull.
    wounds.push_back(pliers->getWoundOf(bullet));
    ASSERT_NE(wounds.back(), nullptr);
    EXPECT_EQ(wounds.back()->getBoneName(), bullet->getBoneName());
  }
  holdTool(room, 1);
  pullAndDrop(pliers);
  liftFinger();
  ASSERT_EQ(pliers->getLodged().size(), bullets.size() - 1);
  for (std::size_t i = 0; i < bullets.size(); ++i) {
    bool pulled = bullets[i]->getParent() == nullptr;
    EXPECT_EQ(wounds[i]->isVisible(), !pulled) << "only the pulled bullet's wound has healed";
  }
  std::vector<QVSprite*> landedObjects = objectsInTray(pliers);
  ASSERT_EQ(landedObjects.size(), 1u);
  QVSprite* landed = landedObjects.front();
  engine::Size tray = pliers->getTray()->getContentSize();
  EXPECT_EQ(landed->getSpriteFileName(), "game/treat/bullet/out.png");
  // The bullet lands within a tenth of the width from the middle: on a tray 200 wide, x is 80 to
  // 120. The added 0.01 takes up float rounding.
  EXPECT_LE(std::abs(landed->getPositionX() - tray.width / 2), 0.1f * tray.width + 0.01f);
  EXPECT_FLOAT_EQ(landed->getPositionY(), tray.height / 2);
  EXPECT_GE(landed->getRotation(), 60);
  EXPECT_LE(landed->getRotation(), 79);
}

TEST_F(PickToolTest, SplintersLandWithinTheTrayAndTurnedAsOnThePatient) {
  Treat* room = openWithSix(16, "monster", 1);
  PickTool* tweezers = picker(room, 1);
  for (DiseaseSprite* splinter : tweezers->getLodged()) {
    EXPECT_GE(splinter->getRotation(), P016::kLowestRotation);
    EXPECT_LE(splinter->getRotation(), P016::kHighestRotation);
  }
  cureWith(room, 1);
  engine::Size tray = tweezers->getTray()->getContentSize();
  for (QVSprite* landed : objectsInTray(tweezers)) {
    // Splinters may scatter wider than bullets: on a tray of 200 by 100 they land at x 20 to 180
    // and y 30 to 70.
    EXPECT_LE(std::abs(landed->getPositionX() - tray.width / 2), 0.4f * tray.width + 0.01f);
    EXPECT_LE(std::abs(landed->getPositionY() - tray.height / 2), 0.2f * tray.height + 0.01f);
    EXPECT_GE(landed->getRotation(), P016::kLowestRotation);
    EXPECT_LE(landed->getRotation(), P016::kHighestRotation);
  }
}

TEST_F(PickToolTest, ALetGoBeforeAnyPullGlidesBackAndZoomsOut) {
  Treat* room = openWithSix(16, "monster", 1);
  PickTool* tweezers = picker(room, 1);
  engine::Vec2 rest = tweezers->getIcon()->getPosition();
  holdTool(room, 1);
  EXPECT_TRUE(room->isSceneZoomIn());
  EXPECT_TRUE(tweezers->getTipArrow()->isVisible());
  driver->move(heldFinger + engine::Vec2{80, 0});
  driver->release();
  // After 0.1 s the icon is still gliding; after 0.5 s in all it must be home.
  driver->advance(0.1);
  EXPECT_FALSE(tweezers->getIcon()->isEnabled()) << "its plate ignores touches during the glide";
  driver->advance(0.4);
  EXPECT_EQ(tweezers->getIcon()->getPosition(), rest);
  EXPECT_FALSE(room->isSceneZoomIn());
  EXPECT_TRUE(room->arePlatesEnabled());
  EXPECT_FALSE(tweezers->isHolding());
}

// A patient without bones of the kinds gets nothing to pull; the tool still picks up and returns.
TEST_F(PickToolTest, APatientWithoutTheBonesGetsNoObjects) {
  for (int toolNo : {16, 22}) {
    Treat* room = openWithSix(toolNo, "boy", 3);
    PickTool* tool = picker(room, 1);
    ASSERT_NE(tool, nullptr) << toolNo;
    EXPECT_TRUE(tool->getLodged().empty()) << toolNo;
    holdTool(room, 1);
    // With nothing lodged there is no object to aim at, so the hot spot goes to the patient
    // itself.
    moveSpotOnto(tool->getHotSpot(), room->getModel());
    liftFinger();
    EXPECT_FALSE(tool->getIsCompleted()) << toolNo;
    EXPECT_TRUE(room->arePlatesEnabled()) << toolNo;
  }
}

// Draws the pliers over the tray with a bullet in their jaws (a picture under the build folder).
TEST_F(PickToolTest, TheRoomIsDrawnWithTheHeldObjectOverTheRisenTray) {
  engine::RenderStage screen;
  ASSERT_TRUE(screen.isReady());
  driver = &screen;
  for (auto [toolNo, model, bed, name] : {std::tuple{22, "zombieBody", 2, "pick-pliers.png"},
                                          std::tuple{16, "monster", 1, "pick-tweezers.png"}}) {
    Treat* room = openWithSix(toolNo, model, bed);
    ASSERT_NE(room, nullptr);
    PickTool* tool = picker(room, 2);
    holdTool(room, 2);
    // Taken before the pull, while the tray is still down, to compare with the later picture.
    engine::Image lodged = screen.capture();
    moveSpotOnto(tool->getHotSpot(), tool->getLodged().front());
    // The tray must have finished rising before its centre is read, or the pixels would be
    // compared in the wrong spot.
    driver->advance(PickTool::kTraySeconds);
    engine::Vec2 trayCentre = centre(tool->getTray());
    moveSpotOnto(tool->getJaws(), tool->getTray());
    driver->move(heldFinger + engine::Vec2{0, 160});  // back up, just above the tray
    driver->frame();
    engine::Image held = screen.capture();
    std::string folder = std::string(MIBBO_BINARY_DIR) + "/pictures/";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(lodged.saveToFile(folder + "lodged-" + name));
    EXPECT_TRUE(held.saveToFile(folder + name));
    EXPECT_FALSE(std::equal(pixelAt(lodged, trayCentre), pixelAt(lodged, trayCentre) + 3, pixelAt(held, trayCentre)))
        << "the risen tray shows where it stands";
    // Lets the tool go and the room settle, as the next round opens another room on the same
    // driver.
    driver->release();
    driver->advance(1);
  }
}

}  // namespace
