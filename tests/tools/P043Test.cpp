/*
 * Follows a blood test from the drawing of the blood, through a board of rolling values and a
 * warning, to the medicine that cures the patient. Once the blood is drawn the tool runs by the
 * clock, so the tests advance time in measured parts and check what is shown at each point. Before
 * the medicine appears the plates stay disabled, and they are released again by the cure. A
 * syringe or a medicine let go beside the arm must glide back and leave the stage as it was.
 */
#include "tools/own/P043.h"

#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "characters/PeopleModel.h"
#include "engine/render/Image.h"
#include "engine/scene/LabelTTF.h"
#include "engine/testing/RenderStage.h"
#include "framework/QVSprite.h"
#include "play/ToolPlays.h"
#include "scenes/Treat/TreatStage.h"

namespace {

using mibbo::testing::TreatStage;

// The blood test on plate 1 with five thermometers.
class P043Test : public TreatStage {
 protected:
  // Must run before drawBlood or inject, which use the members it sets. The result is null if no
  // room opened or plate 1 holds another tool, and each call replaces the pointers of the patient
  // before.
  P043* openWith(const std::string& model) {
    writeStory({43, 1, 1, 1, 1, 1}, 1, model);
    room = open();
    test = room ? dynamic_cast<P043*>(room->getToolOnPlate(1)) : nullptr;
    return test;
  }
  void drawBlood() { mibbo::play::drawBlood(*driver, room, test); }
  void inject() { mibbo::play::injectMedicine(*driver, test); }

  Treat* room = nullptr;
  P043* test = nullptr;
};

TEST_F(P043Test, BloodIsDrawnTheBoardWarnsAndTheMedicineCures) {
  for (const char* model : {"vampire", "wolf"}) {
    SCOPED_TRACE(model);
    ASSERT_NE(openWith(model), nullptr);
    EXPECT_EQ(test->isVampire(), std::string(model) == "vampire");
    ASSERT_TRUE(test->hasTarget());
    drawBlood();
    EXPECT_EQ(test->getStage(), P043::kBloodDrawn);
    EXPECT_FALSE(room->arePlatesEnabled());
    driver->advance(1);
    EXPECT_GT(test->getBlood()->getScaleX(), 0.3f) << "filling";
    driver->advance(1);
    ASSERT_NE(test->getBoard(), nullptr);
    EXPECT_TRUE(test->getBoard()->isVisible());
    // The texts shown over 60 frames are gathered in a set, which drops repeats; more than five
    // different ones prove that the value is rolling.
    std::set<std::string> seen;
    for (int frame = 0; frame < 60; ++frame) {
      seen.insert(test->getValue(0)->getString());
      driver->frame();
    }
    EXPECT_GT(seen.size(), 5u) << "the values roll";
    driver->advance(1.5);
    EXPECT_TRUE(test->getWarning()->isVisible());
    // The text is read once the warning shows and again half a second later; equal texts mean that
    // the rolling has ended.
    std::string settled = test->getValue(0)->getString();
    driver->advance(0.5);
    EXPECT_EQ(test->getValue(0)->getString(), settled) << "and stop";
    EXPECT_FALSE(test->getMedicine()->isVisible());
    // Together with the 60 frames, about one second, the waits since the drawing add up to 1 + 1 +
    // 1 + 1.5 + 0.5 + 3 = 8 seconds.
    driver->advance(3);  // six seconds after the drawing
    EXPECT_TRUE(test->getMedicine()->isVisible());
    EXPECT_FALSE(test->getBoard()->isVisible());
    EXPECT_FALSE(test->getIsCompleted());
    driver->advance(0.5);
    inject();
    // The cure must fall between 1.2 and 2 seconds after the injection, so it is checked on both
    // sides.
    driver->advance(1.2);
    EXPECT_FALSE(test->getIsCompleted()) << "the medicine goes in";
    driver->advance(0.8);
    EXPECT_TRUE(test->getIsCompleted());
    EXPECT_EQ(test->getStage(), P043::kCured);
    EXPECT_FALSE(test->getMedicine()->isVisible());
    EXPECT_FLOAT_EQ(test->getBlood()->getScaleX(), 0);
    EXPECT_TRUE(room->arePlatesEnabled());
  }
}

TEST_F(P043Test, WhileTheTestRunsTheSyringeStaysOnItsPlateAndAMissedInjectionGlidesBack) {
  ASSERT_NE(openWith("wolf"), nullptr);
  drawBlood();
  driver->advance(2.5);
  engine::Vec2 rest = test->getIcon()->getPosition();
  // The test is running, so this drag must not move the syringe from its resting place.
  driver->drag(world(room->getPlate(1)), world(room->getPlate(1)) + engine::Vec2{150, 50}, 0.3, 6);
  EXPECT_EQ(test->getIcon()->getPosition(), rest);
  driver->advance(6);
  QVSprite* medicine = test->getMedicine();
  ASSERT_TRUE(medicine->isVisible());
  engine::Vec2 home = medicine->getPosition();
  // The medicine is held by its middle and dropped (120, -60) away, which misses the arm.
  engine::Vec2 at = middleOf(medicine);
  driver->drag(at, at + engine::Vec2{120, -60}, 0.3, 6);
  driver->advance(0.5);
  EXPECT_EQ(medicine->getPosition(), home);
  EXPECT_TRUE(medicine->isEnabled());
  EXPECT_FALSE(test->getIsCompleted());
  // After the miss the same medicine must still work, so a second attempt completes the cure.
  inject();
  driver->advance(2);
  EXPECT_TRUE(test->getIsCompleted());
}

TEST_F(P043Test, ASyringeLetGoBesideTheArmGlidesBackAndDrawsNothing) {
  ASSERT_NE(openWith("vampire"), nullptr);
  engine::Vec2 rest = test->getIcon()->getPosition();
  // The syringe is let go at (90, -120) from its plate, away from the arm, so no blood is drawn
  // and the plates stay enabled.
  driver->drag(world(room->getPlate(1)), world(room->getPlate(1)) + engine::Vec2{90, -120}, 0.3, 6);
  driver->advance(0.5);
  EXPECT_EQ(test->getIcon()->getPosition(), rest);
  EXPECT_EQ(test->getStage(), P043::kNothingDrawn);
  EXPECT_TRUE(room->arePlatesEnabled());
}

TEST_F(P043Test, TheBoardAndTheMedicineAreDrawn) {
  engine::RenderStage screen;
  ASSERT_TRUE(screen.isReady());
  driver = &screen;
  std::string folder = std::string(MIBBO_BINARY_DIR) + "/pictures/";
  std::filesystem::create_directories(folder);
  for (const char* model : {"vampire", "wolf"}) {
    ASSERT_NE(openWith(model), nullptr);
    // The three pictures are taken 1, 4.5 and 8.5 seconds after the drawing, when the blood, the
    // board and the medicine are on show in turn.
    drawBlood();
    driver->advance(1);
    EXPECT_TRUE(screen.capture().saveToFile(folder + "p43-" + model + "-drawing.png"));
    driver->advance(3.5);
    EXPECT_TRUE(screen.capture().saveToFile(folder + "p43-" + model + "-board.png"));
    driver->advance(4);
    EXPECT_TRUE(screen.capture().saveToFile(folder + "p43-" + model + "-medicine.png"));
  }
}

}  // namespace
