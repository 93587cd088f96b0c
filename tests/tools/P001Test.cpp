/*
 * Plays the thermometer through simulated touches: a measurement in the mouth shows a fever and
 * raises the pill box, and three pills then cure the patient. The story has to be written before
 * the room is opened, since its numbers decide which tool lies on which plate. The plates stay
 * shut from the first measurement until the last pill is eaten, and several cases check the room
 * at points along that path. Movements and readings take time, so the driver must be advanced
 * between a gesture and its result.
 */
#include "tools/own/P001.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "characters/DiseaseSprite.h"
#include "engine/render/Image.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/testing/RenderStage.h"
#include "framework/QVSprite.h"
#include "scenes/Treat/TreatStage.h"

namespace {

using mibbo::testing::TreatStage;

// Adds nothing of its own; it gives these cases a suite name while the helpers come from the
// stage.
class P001Test : public TreatStage {};

TEST_F(P001Test, SixThermometersCureThePatientAndOpenTheCompletionCard) {
  writeStory({1, 1, 1, 1, 1, 1});
  Treat* room = open();
  ASSERT_NE(room, nullptr);
  ASSERT_EQ(room->getTools().size(), 6u);
  for (int plate = 1; plate <= 6; ++plate) {
    cure(room, plate);
    P001* tool = thermometer(room, plate);
    EXPECT_EQ(tool->getStage(), P001::kCured) << "plate " << plate;
    EXPECT_EQ(tool->getPillsEaten(), 3) << "plate " << plate;
    EXPECT_TRUE(tool->getIsCompleted()) << "plate " << plate;
    EXPECT_TRUE(room->arePlatesEnabled()) << "plate " << plate;
  }
  EXPECT_EQ(completions, 0);  // the finishing sequence takes its time
  driver->advance(5);
  // Six tools have each reported a cure, yet the story completes exactly once.
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(room->getLayout()->getSubNodeByKey("back")->isVisible());
}

TEST_F(P001Test, FirstMeasurementShowsFeverRaisesThePillsAndKeepsThePlatesShut) {
  writeStory({1, 1, 1, 1, 1, 1});
  Treat* room = open();
  P001* tool = thermometer(room, 1);
  // Taken before measuring, while the box is still down, so that the rise can be checked as
  // exactly kBoxDrop.
  engine::Vec2 lowered = tool->getPillBox()->getPosition();
  measure(room, 1);
  EXPECT_EQ(tool->getStage(), P001::kFeverMeasured);
  // The sign is hidden again by now but keeps the picture of its last reading, so the file name
  // still tells what was measured.
  EXPECT_EQ(tool->getFeverText()->getSpriteFileName(), "game/ui/fever.png");
  EXPECT_FALSE(tool->getFeverText()->isVisible());
  EXPECT_FLOAT_EQ(tool->getPillBox()->getPositionY(), lowered.y + P001::kBoxDrop);
  EXPECT_FLOAT_EQ(tool->getMercuryBar()->getPercentage(), 100);  // back on its plate, full again
  EXPECT_TRUE(tool->getIcon()->isEnabled());
  EXPECT_FALSE(room->arePlatesEnabled());

  // Plate 2 is shut: its thermometer does not follow the finger.
  engine::Node* other = thermometer(room, 2)->getIcon();
  engine::Vec2 before = other->getPosition();
  driver->drag(plateAt(room, 2), plateAt(room, 2) + engine::Vec2{150, 0}, 0.3, 6);
  EXPECT_EQ(other->getPosition(), before);
}

TEST_F(P001Test, AReleasedThermometerGlidesBackAndNothingIsMeasured) {
  writeStory({1, 1, 1, 1, 1, 1});
  Treat* room = open();
  P001* tool = thermometer(room, 1);
  engine::Vec2 rest = tool->getIcon()->getPosition();
  driver->press(plateAt(room, 1));
  driver->advance(0.2);
  driver->move(plateAt(room, 1) + engine::Vec2{60, 0});
  driver->release();
  // The two waits bracket the glide: after 0.1 s it is still under way, and after 0.4 s in all it
  // has ended and the plate takes touches again.
  driver->advance(0.1);
  EXPECT_FALSE(tool->getIcon()->isEnabled()) << "its plate ignores touches during the glide";
  driver->advance(0.3);
  EXPECT_TRUE(tool->getIcon()->isEnabled());
  EXPECT_EQ(tool->getIcon()->getPosition(), rest);
  // A try that measured nothing must leave the room as it was, with the stage unchanged and the
  // plates open.
  EXPECT_EQ(tool->getStage(), P001::kNothingMeasured);
  EXPECT_TRUE(room->arePlatesEnabled());
  EXPECT_TRUE(tool->getRestMark()->isVisible());
}

TEST_F(P001Test, APillDroppedOutsideTheMouthGlidesBackAndCanBeTakenAgain) {
  writeStory({1, 1, 1, 1, 1, 1});
  Treat* room = open();
  P001* tool = thermometer(room, 1);
  // The pills come within play only through a measurement, which raises their box.
  measure(room, 1);
  QVSprite* one = pill(tool, 1);
  engine::Vec2 home = one->getPosition();
  driver->drag(world(one), world(one) + engine::Vec2{0, 80}, 0.2, 4);
  driver->advance(0.5);
  EXPECT_EQ(one->getPosition(), home);
  EXPECT_TRUE(one->isEnabled());
  EXPECT_EQ(tool->getPillsEaten(), 0);
  // Feeding the same pill again shows that the failed drop neither used it up nor counted it.
  feedPill(tool, 1);
  feedPill(tool, 2);
  EXPECT_EQ(tool->getPillsEaten(), 2);
  EXPECT_FALSE(tool->getIsCompleted());
  EXPECT_FALSE(room->arePlatesEnabled());
  // Two of three pills leave the box up, so this height is the one the third pill lowers it from.
  engine::Vec2 risen = tool->getPillBox()->getPosition();
  feedPill(tool, 3);
  driver->advance(0.5);  // the box's drop
  EXPECT_TRUE(tool->getIsCompleted());
  EXPECT_FLOAT_EQ(tool->getPillBox()->getPositionY(), risen.y - P001::kBoxDrop);
}

TEST_F(P001Test, AMeasurementAfterTheCureReadsNormalAndReportsNothingNew) {
  writeStory({1, 1, 1, 1, 1, 1});
  Treat* room = open();
  cure(room, 1);
  P001* tool = thermometer(room, 1);
  engine::Vec2 away = tool->getPillBox()->getPosition();
  P001* measured = tool;
  // The steps are played by hand because the measure helper runs on until the sign is hidden
  // again, and this case needs to look while the reading shows. It is the tip of the thermometer,
  // not the middle of its icon, that is brought to the mouth.
  pickAndMove(plateAt(room, 1), measured->getIcon(), measured->getIcon()->getChildByTag(P001::kTipTag),
              measured->getMouthMark());
  driver->advance(1);  // the mercury has stopped, the reading pulses
  EXPECT_EQ(tool->getFeverText()->getSpriteFileName(), "game/ui/ok.png");
  // A normal reading stops in the lower half of the bar, which is at 100 when the thermometer
  // rests on its plate.
  EXPECT_LT(tool->getMercuryBar()->getPercentage(), 50);
  driver->advance(4);
  // After a cure the box must not rise again, nor the plates shut, or the room would wait for
  // pills already eaten.
  EXPECT_EQ(tool->getPillBox()->getPosition(), away);
  EXPECT_TRUE(room->arePlatesEnabled());
  EXPECT_EQ(tool->getStage(), P001::kCured);
}

// Draws the room before and during a measurement (pictures under the build folder, to look at);
// the fever sign must show in the second.
TEST_F(P001Test, TheRoomIsDrawnWithTheThermometerInTheMouthAndTheFeverSign) {
  engine::RenderStage screen;  // draws, and takes over the director for this case
  ASSERT_TRUE(screen.isReady());
  // The driver is switched before the room is opened, so that touches and time go to the stage
  // whose pictures are captured.
  driver = &screen;
  writeStory({1, 1, 1, 1, 1, 1});
  Treat* room = open();
  ASSERT_NE(room, nullptr);
  driver->frame();
  engine::Image before = screen.capture();
  P001* tool = thermometer(room, 2);
  pickAndMove(plateAt(room, 2), tool->getIcon(), tool->getIcon()->getChildByTag(P001::kTipTag),
              tool->getMouthMark());
  driver->advance(1.2);  // measured, the sign pulses
  engine::Image during = screen.capture();
  std::string folder = std::string(MIBBO_BINARY_DIR) + "/pictures/";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(before.saveToFile(folder + "treat-before.png"));
  EXPECT_TRUE(during.saveToFile(folder + "treat-thermometer.png"));
  // Stops the case here if the sign is hidden, as comparing pixels at its place would then prove
  // nothing.
  ASSERT_TRUE(tool->getFeverText()->isVisible());
  engine::Vec2 sign = world(tool->getFeverText());
  auto pixel = [](const engine::Image& image, engine::Vec2 at) {
    // World y grows upwards while image rows run from the top down: in a picture 768 high, y 100
    // lies in row 767 - 100 = 667. Each pixel takes four bytes.
    std::size_t row = static_cast<std::size_t>(image.height() - 1 - static_cast<int>(at.y));
    return image.data() + (row * image.width() + static_cast<std::size_t>(at.x)) * 4;
  };
  // Only the first three of a pixel's four bytes are compared, so a difference in the fourth alone
  // would not count.
  EXPECT_FALSE(std::equal(pixel(before, sign), pixel(before, sign) + 3, pixel(during, sign)))
      << "the fever sign changes the picture where it stands";
}

}  // namespace
