/*
 * Plays tools 13 and 39 by touch: a tool is dragged from its plate onto the mouth, its close-up
 * opens, and the instrument inside is held over each mark until the mark is gone. The helpers
 * follow that order and share the finger's position in heldFinger, so an instrument must be taken
 * before anything is scrubbed. The tests cover a full cure, the effect of single moves, a close-up
 * shut halfway, the drill's pressed state and the drawn result.
 */
#include "tools/target/CloseupRubTool.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/DiseaseSprite.h"
#include "engine/render/Image.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/testing/RenderStage.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "kit/ZFModalDialog.h"
#include "scenes/Treat/TreatStage.h"
#include "tools/parts/ToolPopup.h"
#include "tools/target/P013.h"
#include "tools/target/P039.h"

namespace {

using mibbo::testing::TreatStage;

// The toothbrush (13) on the primitive man and the tooth drill (39) on the monster's head, as their
// stories give them, played by touches through their close-ups.
class CloseupRubToolTest : public TreatStage {
 protected:
  // Six equal numbers fill the six plates with the same tool, so a test can use whichever plate it
  // likes. Any number other than 13 gets the drill's story.
  Treat* openWithSix(int tool) {
    if (tool == 13) writeStory({13, 13, 13, 13, 13, 13}, 2, "primitiveman");
    else writeStory({39, 39, 39, 39, 39, 39}, 3, "monsterHead");  // the monster's close-up
    return open();
  }
  // Null when the plate has no tool or one of another kind, since dynamic_cast gives null for
  // both.
  CloseupRubTool* tool(Treat* room, int plate) {
    return dynamic_cast<CloseupRubTool*>(room->getToolOnPlate(plate));
  }
  // The tool of the plate dragged onto the mouth; the close-up pops up.
  void openCloseup(Treat* room, int plate) {
    CloseupRubTool* rubber = tool(room, plate);
    pickAndMove(plateAt(room, plate), rubber->getIcon(), rubber->getHotSpot(), rubber->getAnchor());
    driver->advance(0.6);
  }
  // Takes the instrument and puts its hot spot on the mark, the finger kept down.
  void takeInstrumentTo(CloseupRubTool* rubber, engine::Node* mark) {
    heldFinger = world(rubber->getInstrument());
    driver->press(heldFinger);
    driver->frame();
    moveSpotOnto(rubber->getInstrumentSpot(), mark);
  }
  // Scrubs the brush to and fro over the mark: moves in one frame count each.
  void scrub(int moves) {
    // Each position is an offset from the fixed heldFinger, 3 to the left on even moves and 3 to
    // the right on odd ones, so the finger never drifts off the mark. A frame runs after every
    // tenth move: 110 moves take 11 frames.
    for (int i = 0; i < moves; ++i) {
      driver->move(heldFinger + engine::Vec2{i % 2 ? 3.0f : -3.0f, 0});
      if (i % 10 == 9) driver->frame();
    }
  }
  // Every mark of the tool's close-up cleaned, each in one stroke of the finger.
  void cleanAll(CloseupRubTool* rubber, bool drill) {
    for (engine::Node* mark : rubber->getMarks().marks()) {
      takeInstrumentTo(rubber, mark);
      // The drill works by time held and the brush by movement, hence a wait for one and moves for
      // the other. At 2 points a move, 110 moves can take off 220.
      if (drill) driver->advance(2.2);
      else scrub(110);
      driver->release();
      driver->advance(0.4);
    }
    driver->advance(1.5);  // the last fade, the close-up's closing, the glide back
  }
};

TEST_F(CloseupRubToolTest, SixToolsCleanTheirCloseupsAndCureThePatientOnce) {
  for (int toolNo : {13, 39}) {
    // Both tools are played within one test, so the count starts again for each room.
    completions = 0;
    Treat* room = openWithSix(toolNo);
    ASSERT_NE(room, nullptr) << toolNo;
    for (int plate = 1; plate <= 6; ++plate) {
      CloseupRubTool* rubber = tool(room, plate);
      ASSERT_NE(rubber, nullptr);
      ASSERT_NE(rubber->getInstrument(), nullptr) << toolNo << ": the close-up has its instrument";
      // Counted before any cleaning, because cleaned marks leave the list and it is expected to be
      // empty afterwards.
      std::size_t marks = rubber->getMarks().size();
      if (toolNo == 13) EXPECT_TRUE(marks == 4u || marks == 5u) << marks;
      else EXPECT_EQ(marks, 3u);
      openCloseup(room, plate);
      ASSERT_TRUE(rubber->getCloseup()->isOpen()) << toolNo << " plate " << plate;
      cleanAll(rubber, toolNo == 39);
      EXPECT_TRUE(rubber->getMarks().empty()) << toolNo << " plate " << plate;
      EXPECT_FALSE(rubber->getCloseup()->isOpen());
      EXPECT_TRUE(rubber->getIsCompleted()) << toolNo << " plate " << plate;
      EXPECT_TRUE(room->arePlatesEnabled());
    }
    // Brought to the mouth again, a cured tool opens nothing.
    openCloseup(room, 1);
    EXPECT_FALSE(tool(room, 1)->getCloseup()->isOpen());
    driver->release();
    driver->advance(5);
    // Six tools were finished and one was brought back, yet the room may report its completion
    // just once.
    EXPECT_EQ(completions, 1) << toolNo;
  }
}

TEST_F(CloseupRubToolTest, EveryBrushMoveTakesTwoButBubblesComeAtMostEvery800Milliseconds) {
  Treat* room = openWithSix(13);
  CloseupRubTool* brush = tool(room, 1);
  openCloseup(room, 1);
  engine::Node* dirt = brush->getMarks().marks().front();
  // Bubbles are looked for beside the mark, among its parent's children, not below the mark
  // itself.
  auto bubbles = [dirt] {
    int count = 0;
    for (engine::Node* child : dirt->getParent()->getChildren())
      if (dynamic_cast<engine::ParticleSystem*>(child)) ++count;
    return count;
  };
  takeInstrumentTo(brush, dirt);
  float before = brush->getMarks().strengthOf(dirt);
  int bubblesBefore = bubbles();
  // No frame is run between these 20 moves, so each one must count by itself, while the time limit
  // allows at most one new bubble for them all.
  for (int i = 0; i < 20; ++i) driver->move(heldFinger + engine::Vec2{i % 2 ? 2.0f : -2.0f, 0});
  EXPECT_FLOAT_EQ(brush->getMarks().strengthOf(dirt), before - 20 * P013::kStrokeStrength);
  // Opacity follows strength point for point: a mark at 255 would stand at 215 after 20 moves of
  // 2.
  EXPECT_EQ(dirt->getOpacity(), static_cast<int>(before) - 40);
  EXPECT_LE(bubbles() - bubblesBefore, 1);
  // A wait of 0.9 seconds outlasts the 800 millisecond gap, so the next move may bring a bubble
  // again.
  driver->advance(0.9);
  driver->move(heldFinger + engine::Vec2{1, 0});
  EXPECT_GE(bubbles(), 1);
  driver->release();
}

TEST_F(CloseupRubToolTest, ClosedBeforeAllIsCleanTheMarksKeepTheirStrengthAndNothingIsReported) {
  Treat* room = openWithSix(13);
  CloseupRubTool* brush = tool(room, 1);
  // Kept as a copy, so the list after reopening can be compared with it: the same nodes in the
  // same order, not newly made marks.
  std::vector<engine::Node*> dirts = brush->getMarks().marks();
  openCloseup(room, 1);
  takeInstrumentTo(brush, dirts.front());
  scrub(30);
  driver->release();
  float scrubbed = brush->getMarks().strengthOf(dirts.front());
  EXPECT_LT(scrubbed, FadingMarks::kFullStrength);
  driver->tap(world(brush->getCloseup()->getLayout()->getSubNodeByKey(ToolPopup::kCloseKey)));
  driver->advance(1);
  EXPECT_FALSE(brush->getCloseup()->isOpen());
  EXPECT_FALSE(brush->getIsCompleted());
  EXPECT_TRUE(room->arePlatesEnabled());
  EXPECT_TRUE(brush->getIcon()->isEnabled()) << "back on its plate";
  openCloseup(room, 1);
  EXPECT_TRUE(brush->getCloseup()->isOpen());
  EXPECT_EQ(brush->getMarks().marks(), dirts);
  EXPECT_FLOAT_EQ(brush->getMarks().strengthOf(dirts.front()), scrubbed);
}

TEST_F(CloseupRubToolTest, TheDrillWorksOnlyWhilePressedAndOnlyOverACrack) {
  Treat* room = openWithSix(39);
  auto* drill = dynamic_cast<P039*>(tool(room, 1));
  openCloseup(room, 1);
  ASSERT_NE(drill->getDrill(), nullptr);
  engine::Node* crack = drill->getMarks().marks().front();
  heldFinger = world(drill->getInstrument());
  driver->press(heldFinger);
  driver->advance(0.5);  // pressed away from the cracks
  // Pressing alone starts the drill and its animation; strength is lost only when the instrument's
  // spot is also over a crack.
  EXPECT_TRUE(drill->isDrilling());
  EXPECT_EQ(drill->getDrill()->getPlayingAnimationName(), "aniAction");
  EXPECT_FLOAT_EQ(drill->getMarks().strengthOf(crack), FadingMarks::kFullStrength);
  moveSpotOnto(drill->getInstrumentSpot(), crack);
  driver->frames(30);
  float drilled = drill->getMarks().strengthOf(crack);
  EXPECT_LT(drilled, FadingMarks::kFullStrength - 50);
  // Letting go must stop both the state and the animation. The instrument was over the crack until
  // then, so the unchanged strength a second later shows that the release ended the work.
  driver->release();
  driver->frame();
  EXPECT_FALSE(drill->isDrilling());
  EXPECT_EQ(drill->getDrill()->getPlayingAnimationName(), "");
  driver->advance(1);
  EXPECT_FLOAT_EQ(drill->getMarks().strengthOf(crack), drilled) << "no drilling once let go";
}

// The close-ups drawn at work: the brush on the plaque, the drill on a crack (pictures to look at).
TEST_F(CloseupRubToolTest, TheCloseupsAreDrawnWithTheirInstrumentsAtWork) {
  engine::RenderStage screen;
  ASSERT_TRUE(screen.isReady());
  // The fixture's helpers all act through this pointer, so it is switched to the drawing stage
  // before a room is opened; this test needs real pixels to capture.
  driver = &screen;
  for (int toolNo : {13, 39}) {
    Treat* room = openWithSix(toolNo);
    CloseupRubTool* rubber = tool(room, 2);
    openCloseup(room, 2);
    engine::Node* mark = rubber->getMarks().marks().front();
    // The point is fixed before the work starts, so both pictures are sampled at the same place.
    engine::Vec2 markAt = centre(mark);
    engine::Image before = screen.capture();
    takeInstrumentTo(rubber, mark);
    if (toolNo == 13) scrub(60);
    else driver->frames(60);
    engine::Image working = screen.capture();
    std::string folder = std::string(MIBBO_BINARY_DIR) + "/pictures/";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(working.saveToFile(folder + (toolNo == 13 ? "toothbrush.png" : "toothdrill.png")));
    // Compares the first three values of the pixel; a difference in one of them is enough.
    EXPECT_FALSE(std::equal(pixelAt(before, markAt), pixelAt(before, markAt) + 3, pixelAt(working, markAt)))
        << toolNo << ": the instrument and the fading mark change the picture";
    driver->release();
    driver->advance(1);
  }
}

}  // namespace
