/*
 * Checks the acne treatment, in which a pen first treats the pimples in a close-up and a box then
 * puts cream on the same places. The tool moves through phases, from pimples to cream to done, and
 * an instrument works only in its own phase, so the order pen, then box, is part of what is
 * tested. The helpers carry the tool to the first mark to open the close-up, then hold an
 * instrument and lead its hot spot over the places. Progress must survive closing the close-up,
 * and the cure is expected after a closing delay.
 */
#include "tools/target/P042.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "characters/DiseaseSprite.h"
#include "engine/render/Image.h"
#include "engine/testing/RenderStage.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "scenes/Treat/TreatStage.h"
#include "tools/parts/ToolPopup.h"

namespace {

using mibbo::testing::TreatStage;

// The acne treatment on the wolf (story "wolf02": the wolf, model number 5, on bed 1).
class P042Test : public TreatStage {
 protected:
  Treat* openWithSix() {
    writeStory({42, 42, 42, 42, 42, 42}, 1, "wolf");
    return open();
  }
  P042* acne(Treat* room, int plate) { return dynamic_cast<P042*>(room->getToolOnPlate(plate)); }
  void openCloseup(Treat* room, int plate) {
    P042* tool = acne(room, plate);
    holdTool(room, plate);
    // The first of the two marks is enough: either cheek's treatment is done in the one close-up,
    // and both marks are hidden at the end.
    moveSpotOnto(tool->getHotSpot(), tool->getMarks().front());
    driver->release();
    driver->advance(0.6);
  }
  // Takes the instrument and passes its hot spot over every pimple place, then lets it go.
  void passOverPlaces(P042* tool, QVSprite* instrument) {
    // moveSpotOnto continues from `heldFinger`, so it has to start on the instrument that is about
    // to be pressed.
    heldFinger = world(instrument);
    driver->press(heldFinger);
    driver->frame();
    for (QVSprite* place : tool->getPimples()) moveSpotOnto(tool->spotOf(instrument), place);
    driver->release();
    // The wait lasts 0.1 seconds longer than the slide, so the instruments have reached their new
    // places before anything else is pressed.
    driver->advance(P042::kSlideSeconds + 0.1);
  }
  void cure(Treat* room, int plate) {
    P042* tool = acne(room, plate);
    openCloseup(room, plate);
    // The pen must go first, because the box has no effect until the last pimple is treated.
    passOverPlaces(tool, tool->getPen());
    passOverPlaces(tool, tool->getBox());
    driver->advance(P042::kCloseDelay + 1);
  }
};

TEST_F(P042Test, SixTreatmentsPenAndCreamEveryPimpleAndCureTheWolfOnce) {
  Treat* room = openWithSix();
  ASSERT_NE(room, nullptr);
  for (int plate = 1; plate <= 6; ++plate) {
    P042* tool = acne(room, plate);
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->getMarks().size(), 2u) << "one on each cheek";
    ASSERT_EQ(tool->getPimples().size(), static_cast<std::size_t>(P042::kPimplePlaces));
    cure(room, plate);
    EXPECT_EQ(tool->getPhase(), P042::kDone) << "plate " << plate;
    EXPECT_EQ(tool->getCreamedCount(), P042::kPimplePlaces);
    EXPECT_FALSE(tool->getCloseup()->isOpen());
    EXPECT_TRUE(tool->getIsCompleted()) << "plate " << plate;
    for (DiseaseSprite* mark : tool->getMarks()) EXPECT_FALSE(mark->isVisible());
    for (QVSprite* place : tool->getPimples()) EXPECT_EQ(place->getSpriteFileName(), P042::kCreamFile);
    EXPECT_TRUE(room->arePlatesEnabled());
  }
  // Carrying the tool to a mark again, after the cure, must not bring the close-up back.
  openCloseup(room, 1);
  EXPECT_FALSE(acne(room, 1)->getCloseup()->isOpen()) << "nothing left to treat";
  driver->release();
  driver->advance(5);
  EXPECT_EQ(completions, 1);
}

TEST_F(P042Test, TheCreamComesOnlyAfterEveryPimpleIsTreatedAndTheCloseupKeepsWhatWasDone) {
  Treat* room = openWithSix();
  P042* tool = acne(room, 1);
  openCloseup(room, 1);
  // The box's place outside the first phase is noted, to show that neither a press nor a drag
  // moves it.
  engine::Vec2 boxAway = tool->getBox()->getPosition();
  passOverPlaces(tool, tool->getBox());  // the box is not in play yet
  EXPECT_EQ(tool->getCreamedCount(), 0);
  EXPECT_EQ(tool->getBox()->getPosition(), boxAway);

  // Two pimples with the pen, then the close-up is closed.
  heldFinger = world(tool->getPen());
  driver->press(heldFinger);
  driver->frame();
  moveSpotOnto(tool->spotOf(tool->getPen()), tool->getPimples()[0]);
  driver->release();
  driver->advance(0.5);
  // The pen may brush other pimples on its way, so the count is read and compared later instead of
  // being fixed at one.
  int treated = tool->getTreatedCount();
  EXPECT_GE(treated, 1);
  EXPECT_EQ(tool->getPimples()[0]->getSpriteFileName(), P042::kShadowFile);
  driver->tap(world(tool->getCloseup()->getLayout()->getSubNodeByKey(ToolPopup::kCloseKey)));
  driver->advance(1);
  EXPECT_FALSE(tool->getCloseup()->isOpen());
  EXPECT_FALSE(tool->getIsCompleted());
  EXPECT_TRUE(tool->getIcon()->isEnabled());
  EXPECT_TRUE(room->arePlatesEnabled());

  openCloseup(room, 1);
  EXPECT_EQ(tool->getTreatedCount(), treated);
  EXPECT_EQ(tool->getPhase(), P042::kPimples);
  // Going over the places already treated does no harm: the pass finishes the rest, and the phase
  // changes to cream.
  passOverPlaces(tool, tool->getPen());
  EXPECT_EQ(tool->getPhase(), P042::kCream);
  // Being in play means standing at the saved position, so box and pen have changed roles: the box
  // is there and the pen is not.
  EXPECT_EQ(tool->getBox()->getPosition(), tool->getBox()->getSavedPosition()) << "the box came up";
  EXPECT_NE(tool->getPen()->getPosition(), tool->getPen()->getSavedPosition()) << "the pen went away";
}

// The close-up drawn halfway: pimples left, shadows and the pen (a picture to look at).
TEST_F(P042Test, TheCloseupIsDrawnWithThePenAtWork) {
  engine::RenderStage screen;
  ASSERT_TRUE(screen.isReady());
  driver = &screen;
  Treat* room = openWithSix();
  P042* tool = acne(room, 2);
  openCloseup(room, 2);
  QVSprite* first = tool->getPimples()[0];
  // The pimple's centre is taken once, so that both pictures are compared at the same pixel.
  engine::Vec2 at = centre(first);
  engine::Image before = screen.capture();
  heldFinger = world(tool->getPen());
  driver->press(heldFinger);
  driver->frame();
  moveSpotOnto(tool->spotOf(tool->getPen()), first);
  // Moving on to the second pimple takes the pen away from the first one, whose pixel is checked
  // below.
  moveSpotOnto(tool->spotOf(tool->getPen()), tool->getPimples()[1]);
  driver->advance(0.3);
  engine::Image working = screen.capture();
  std::string folder = std::string(MIBBO_BINARY_DIR) + "/pictures/";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(working.saveToFile(folder + "acne.png"));
  EXPECT_FALSE(std::equal(pixelAt(before, at), pixelAt(before, at) + 3, pixelAt(working, at)))
      << "the treated pimple is only a shadow now";
  driver->release();
}

}  // namespace
