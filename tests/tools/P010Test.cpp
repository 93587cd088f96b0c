/*
 * Plays the sewing needle through its whole course: the needle is dragged onto a wound, a close-up
 * opens, five stitches are made in order, a dressing is chosen from a list, and after a wait a tap
 * throws the wound away. `treat` runs this course for one wound out of the smaller helpers, and
 * `cure` repeats it until the tool has no wounds left. A wound's tag tells how far it has come,
 * from untreated to dressed to removable, and it decides what a touch on it does. The steps depend
 * on one another, so each helper ends with the wait the next one needs.
 */
#include "tools/own/P010.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/render/Image.h"
#include "engine/testing/RenderStage.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "kit/ZFModalDialog.h"
#include "scenes/Treat/TreatStage.h"
#include "tools/parts/ToolItemPopup.h"

namespace {

using mibbo::testing::TreatStage;

constexpr double kPopSeconds = 0.8;  // a close-up's entrance, and the needle's rise in it

// Holds no state of its own; progress is read back from the tool and from the tags of its wounds.
class P010Test : public TreatStage {
 protected:
  P010* sewingTool(Treat* room, int plate) { return dynamic_cast<P010*>(room->getToolOnPlate(plate)); }
  engine::Vec2 plateAt(Treat* room, int plate) { return world(room->getPlate(plate)); }

  // Presses the plate and jumps the finger to where the needle's point lies on `target` (world),
  // so that no other wound on the way is sewn; the next small move tests the point.
  void dragNeedleTo(Treat* room, int plate, engine::Vec2 target) {
    P010* tool = sewingTool(room, plate);
    driver->press(plateAt(room, plate));
    driver->advance(0.2);
    // The distance from the icon to the needle's point, measured while the needle is held. Taking
    // it from the target gives the place where the icon has to be for the point to touch the
    // wound.
    engine::Vec2 offset = tool->needlePointInWorld() - world(tool->getIcon());
    engine::Vec2 to = target - offset;
    // Three moves that differ by one unit: the first jumps to the place and the other two stir
    // there, so that the point is tested where it has arrived. The steps are too small to leave
    // the wound.
    for (engine::Vec2 step : {engine::Vec2{}, engine::Vec2{1, 0}, engine::Vec2{0, 1}}) {
      driver->move(to + step);
      driver->frame();
    }
    driver->release();
    driver->frame();
  }
  // Meant for an untreated wound, with the needle on its plate. A dressed wound opens nothing,
  // which is why the tests of that case call `dragNeedleTo` themselves.
  void openOn(Treat* room, int plate, DiseaseSprite* wound) {
    dragNeedleTo(room, plate, world(wound));
    driver->advance(kPopSeconds);
  }

  // The middle of the needle's layer in world coordinates, a place where a press is sure to take
  // hold of it. It is worked out anew at each call because the layer moves with the needle.
  static engine::Vec2 needleArea(P010* tool) {
    QVLayer* layer = tool->getNeedleLayer();
    engine::Size size = layer->getContentSize();
    return layer->convertToWorldSpace({size.width / 2, size.height / 2});
  }
  // Takes the needle by its area and brings its point (the area's origin) onto the stitch point.
  void bringNeedleTo(P010* tool, QVSprite* stitch) {
    QVLayer* layer = tool->getNeedleLayer();
    engine::Vec2 grip = needleArea(tool);
    // The finger holds the middle while the origin is the point that sews. With the origin at
    // (100, 100) and the middle at (130, 140) the offset is (30, 40), so for a stitch at (300,
    // 200) the finger has to go to (330, 240).
    engine::Vec2 offset = grip - layer->convertToWorldSpace({});
    engine::Vec2 to = world(stitch) + offset;
    driver->press(grip);
    driver->frame();
    // Ten even steps carry the needle along, so it passes over the places between; points that are
    // not next in order ignore it.
    for (int i = 1; i <= 10; ++i) {
      driver->move(grip + (to - grip) * (i / 10.0f));
      driver->frame();
    }
    driver->release();
    driver->advance(0.3);
  }
  void sewAll(P010* tool) {
    // Goes through the points in the tool's own order, the only order in which they count.
    for (QVSprite* stitch : tool->getStitchPoints()) bringNeedleTo(tool, stitch);
    // Covers two things in turn: the close-up shutting after the fifth stitch, and the entrance of
    // the dressing list.
    driver->advance(0.5 + kPopSeconds);
  }
  // The list may not exist yet when no wound has been sewn, so a null pointer counts as closed.
  static bool listOpen(P010* tool) { return tool->getGauzePopup() && tool->getGauzePopup()->isOpen(); }
  void chooseDressing(P010* tool, int number) {
    // The list has to be open. The wait after the tap lets it close before the wound is looked at
    // or touched.
    driver->tap(world(tool->getGauzePopup()->getItem(number)));
    driver->advance(kPopSeconds);
  }
  void throwAway(DiseaseSprite* wound) {
    // Works on a removable wound only; a tap that comes before the dressing's wait is over changes
    // nothing.
    driver->tap(world(wound));
    driver->advance(1.5);  // bin up, wound in, bin down
  }
  // One wound of the plate's tool sewn, dressed, and thrown away.
  void treat(Treat* room, int plate, DiseaseSprite* wound) {
    P010* tool = sewingTool(room, plate);
    openOn(room, plate, wound);
    // The assertions between the steps stop the course at the first one that fails, so that later
    // taps do not land on a popup that never opened.
    ASSERT_TRUE(tool->isDialogOpen());
    sewAll(tool);
    ASSERT_TRUE(listOpen(tool));
    // Uses the plate's number as the dressing's number, so six plates try six different dressings.
    chooseDressing(tool, plate);
    // The wound becomes removable by time alone, so this wait has to pass before the tag is
    // checked and the wound tapped.
    driver->advance(P010::kDressingWait);
    ASSERT_EQ(wound->getTag(), P010::kRemovableTag);
    throwAway(wound);
  }
  void cure(Treat* room, int plate) {
    // The first wound is asked for anew on each pass, because a treated one leaves the list. The
    // failure check in the loop matters: a wound whose treatment broke off stays in the list and
    // would be tried again without end.
    P010* tool = sewingTool(room, plate);
    while (!tool->getWounds().empty() && !HasFatalFailure()) treat(room, plate, tool->getWounds().front());
  }
};

TEST_F(P010Test, SixNeedlesSewDressAndThrowAwayEveryWoundAndOpenTheCompletionCard) {
  writeStory({10, 10, 10, 10, 10, 10}, 2, "dragonBack");
  Treat* room = open();
  ASSERT_NE(room, nullptr);
  ASSERT_EQ(room->getTools().size(), 6u);
  for (int plate = 1; plate <= 6; ++plate) {
    P010* tool = sewingTool(room, plate);
    // Counted before the cure, which empties the list.
    std::size_t wounds = tool->getWounds().size();
    EXPECT_GE(wounds, 2u) << "four wound bones give two to four wounds";
    EXPECT_LE(wounds, 4u);
    cure(room, plate);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(tool->getWounds().empty()) << "plate " << plate;
    EXPECT_TRUE(tool->getIsCompleted()) << "plate " << plate;
    EXPECT_FALSE(tool->isDialogOpen());
  }
  EXPECT_EQ(completions, 0);
  driver->advance(5);
  EXPECT_EQ(completions, 1);
}

TEST_F(P010Test, BulletHolesOfTheZombieAreTreatedTheSameWayAndTheCureComesWithTheLastOne) {
  writeStory({10, 10, 10, 10, 10, 10}, 2, "zombieBody");
  Treat* room = open();
  P010* tool = sewingTool(room, 1);
  ASSERT_GE(tool->getWounds().size(), 2u);
  for (DiseaseSprite* wound : tool->getWounds())
    EXPECT_EQ(wound->getSpriteFileName(), "game/treat/bullet/hole.png");
  // Stops at one wound, so that the cure can be shown to be missing before the last one and
  // present right after it.
  while (tool->getWounds().size() > 1) {
    std::size_t before = tool->getWounds().size();
    treat(room, 1, tool->getWounds().front());
    // Also ends the loop if a treatment fails, since the count would then stay the same.
    ASSERT_EQ(tool->getWounds().size(), before - 1) << "a tap throws one wound away, once";
    EXPECT_FALSE(tool->getIsCompleted());
  }
  treat(room, 1, tool->getWounds().front());
  EXPECT_TRUE(tool->getIsCompleted());
  EXPECT_TRUE(room->getLayout()->getSubNodeByKey("correct01")->isVisible());
}

TEST_F(P010Test, ADressedWoundOpensNoCloseUpAndIsRemovableOnlyAfterItsWait) {
  writeStory({10, 10, 10, 10, 10, 10}, 2, "zombieBody");  // holes far enough apart
  Treat* room = open();
  P010* tool = sewingTool(room, 1);
  DiseaseSprite* wound = tool->getWounds().front();
  // Kept as the number to compare with: the early tap must leave it as it is, and the later one
  // must lower it by one.
  std::size_t count = tool->getWounds().size();
  openOn(room, 1, wound);
  sewAll(tool);
  chooseDressing(tool, 5);
  EXPECT_EQ(wound->getTag(), P010::kDressedTag);
  EXPECT_FALSE(tool->isSewing());

  driver->tap(world(wound));  // too early: 1.5 s have not passed
  driver->advance(0.2);
  EXPECT_EQ(tool->getWounds().size(), count);

  // The second wait comes on top of the time the first pass took, so by then the dressing's wait
  // is surely over. Both states must refuse the needle.
  for (double wait : {0.0, 1.5}) {  // dressed and waiting, then removable
    driver->advance(wait);
    dragNeedleTo(room, 1, world(wound));
    driver->advance(kPopSeconds);
    EXPECT_FALSE(tool->isDialogOpen()) << "after " << wait;
    EXPECT_FALSE(tool->getSewPopup()->isOpen());
  }
  EXPECT_EQ(wound->getTag(), P010::kRemovableTag);
  throwAway(wound);
  EXPECT_EQ(tool->getWounds().size(), count - 1);
  EXPECT_FALSE(wound->isVisible());
}

TEST_F(P010Test, StitchesGoInOrderAndTheFifthClosesTheCloseUpIntoTheDressingList) {
  writeStory({10, 10, 10, 10, 10, 10}, 2, "dragonBack");
  Treat* room = open();
  P010* tool = sewingTool(room, 1);
  openOn(room, 1, tool->getWounds().front());
  const auto& stitches = tool->getStitchPoints();
  ASSERT_EQ(stitches.size(), 5u);
  for (QVSprite* stitch : stitches) EXPECT_EQ(stitch->getOpacity(), 50);

  // Two points ahead of the first one due, so neither the count nor the opacity may change.
  bringNeedleTo(tool, stitches[2]);  // a later point does nothing
  EXPECT_EQ(tool->getStitchCount(), 0);
  EXPECT_EQ(stitches[2]->getOpacity(), 50);

  // Leaves the fifth out on purpose, to see the count stand at four before the stitch that closes
  // the close-up.
  for (int i = 0; i < 4; ++i) bringNeedleTo(tool, stitches[static_cast<std::size_t>(i)]);
  EXPECT_EQ(tool->getStitchCount(), 4);
  EXPECT_EQ(stitches[3]->getOpacity(), 255);
  bringNeedleTo(tool, stitches[4]);
  EXPECT_EQ(tool->getStitchCount(), 5);

  // Read after the fifth stitch, while the close-up is still open for a moment. A new press and
  // move must leave the needle exactly here.
  engine::Vec2 stopped = tool->getNeedleLayer()->getPosition();
  driver->press(needleArea(tool));
  driver->move(needleArea(tool) + engine::Vec2{-120, 60});
  driver->frame();
  driver->release();
  EXPECT_EQ(tool->getNeedleLayer()->getPosition(), stopped) << "the needle no longer follows";
  EXPECT_TRUE(tool->isDialogOpen());
  EXPECT_FALSE(listOpen(tool));
  // The close-up stays for a short while after the last stitch, then gives way to the list; the
  // checks on either side of this wait catch both states.
  driver->advance(0.4);
  EXPECT_FALSE(tool->isDialogOpen());
  EXPECT_FALSE(tool->getSewPopup()->isOpen());
  ASSERT_TRUE(listOpen(tool));
  EXPECT_EQ(tool->getGauzePopup()->getItems().size(), static_cast<std::size_t>(P010::kDressingCount));
}

TEST_F(P010Test, ClosingAfterTwoStitchesLeavesTheWoundUnsewnAndReopeningStartsOver) {
  writeStory({10, 10, 10, 10, 10, 10}, 2, "dragonBack");
  Treat* room = open();
  P010* tool = sewingTool(room, 1);
  DiseaseSprite* wound = tool->getWounds().front();
  openOn(room, 1, wound);
  // Two of five stitches, so there is progress that closing must throw away.
  bringNeedleTo(tool, tool->getStitchPoints()[0]);
  bringNeedleTo(tool, tool->getStitchPoints()[1]);
  ASSERT_EQ(tool->getStitchCount(), 2);
  auto* close = tool->getSewPopup()->getLayout()->getSubNodeByKey("close");
  driver->tap(world(close));
  driver->advance(kPopSeconds);
  EXPECT_FALSE(tool->isDialogOpen());
  EXPECT_FALSE(tool->isSewing());
  EXPECT_TRUE(tool->getIcon()->isEnabled());
  // The tag is unchanged, and so the same wound can be opened again below.
  EXPECT_EQ(wound->getTag(), P010::kUntreatedTag);
  EXPECT_FALSE(listOpen(tool));

  openOn(room, 1, wound);
  EXPECT_TRUE(tool->isDialogOpen());
  // Progress belongs to one opening of the close-up: the count is back at 0 and the points are as
  // faint as at first.
  EXPECT_EQ(tool->getStitchCount(), 0);
  for (QVSprite* stitch : tool->getStitchPoints()) EXPECT_EQ(stitch->getOpacity(), 50);
  sewAll(tool);
  EXPECT_TRUE(listOpen(tool)) << "five new stitches were needed and made";
}

TEST_F(P010Test, ANeedleLetGoBesideTheWoundsGlidesBackAndAPatientWithoutWoundsHasNone) {
  writeStory({10, 10, 10, 10, 10, 10}, 1, "vampire");  // neither wound nor hole bones
  Treat* room = open();
  P010* tool = sewingTool(room, 1);
  EXPECT_TRUE(tool->getWounds().empty());
  engine::Vec2 rest = tool->getIcon()->getPosition();
  // No wound exists to aim at, so the point is brought to the patient, where a wound would be.
  dragNeedleTo(room, 1, world(room->getModel()));
  EXPECT_FALSE(tool->isDialogOpen());
  driver->advance(0.4);
  EXPECT_EQ(tool->getIcon()->getPosition(), rest);
  EXPECT_TRUE(tool->getIcon()->isEnabled());
  EXPECT_FALSE(tool->getIsCompleted());
}

// Pictures of the sewing close-up half done and of a dressed wound on the patient (under the build
// folder, to look at); the dressing must change the picture where the wound is.
TEST_F(P010Test, TheCloseUpAndTheDressedWoundAreDrawn) {
  engine::RenderStage screen;
  ASSERT_TRUE(screen.isReady());
  driver = &screen;
  writeStory({10}, 2, "dragonBack");  // one needle, as in the dragon's story
  Treat* room = open();
  P010* tool = sewingTool(room, 1);
  DiseaseSprite* wound = tool->getWounds().front();
  driver->frame();
  // Taken before anything is touched, to compare with the picture of the dressed wound.
  engine::Image before = screen.capture();
  openOn(room, 1, wound);
  bringNeedleTo(tool, tool->getStitchPoints()[0]);
  bringNeedleTo(tool, tool->getStitchPoints()[1]);
  engine::Image sewing = screen.capture();
  // The remaining three stitches are made here and not with `sewAll`, which would start again from
  // the first point; the wait after them is the same as in that helper.
  for (std::size_t i = 2; i < 5; ++i) bringNeedleTo(tool, tool->getStitchPoints()[i]);
  driver->advance(0.5 + kPopSeconds);
  engine::Image list = screen.capture();
  chooseDressing(tool, 3);
  // A little longer than the wait itself, so that the wound is already removable when it is tapped
  // after the capture.
  driver->advance(P010::kDressingWait + 0.3);
  engine::Image dressed = screen.capture();
  driver->tap(world(wound));
  driver->advance(0.45);  // the bin is up, the wound above it
  engine::Image thrown = screen.capture();
  std::string folder = std::string(MIBBO_BINARY_DIR) + "/pictures/";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(sewing.saveToFile(folder + "p10-sewing.png"));
  EXPECT_TRUE(list.saveToFile(folder + "p10-dressings.png"));
  EXPECT_TRUE(dressed.saveToFile(folder + "p10-dressed.png"));
  EXPECT_TRUE(thrown.saveToFile(folder + "p10-bin.png"));
  engine::Vec2 at = world(wound);
  // Finds the first byte of the pixel at a world point. Rows are counted from the top and world y
  // from the bottom, hence the turn: with a height of 640, y = 100 reads row 539. The picture must
  // outlive the pointer.
  auto pixel = [](const engine::Image& image, engine::Vec2 point) {
    std::size_t row = static_cast<std::size_t>(image.height() - 1 - static_cast<int>(point.y));
    return image.data() + (row * image.width() + static_cast<std::size_t>(point.x)) * 4;
  };
  // Compares the three colour bytes and leaves the fourth out; a difference in one of them is
  // enough to show that the dressing has changed the picture.
  EXPECT_FALSE(std::equal(pixel(before, at), pixel(before, at) + 3, pixel(dressed, at)))
      << "the dressing covers the wound";
}

}  // namespace
