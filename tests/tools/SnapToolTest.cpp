/*
 * Plays the snap tools through a treatment in an opened room: drag to the mark, snap, work with
 * the plates shut, cure, glide home. openWith fills room and tool, which the other helpers read,
 * so a test calls it first. The parameterised tests check what the tools have in common, once per
 * SnapCase; the later ones check what a single tool shows, such as its cup, snot or fog. Waits go
 * through driver and are chosen to fall just before or just after an expected event.
 */
#include "tools/held/SnapTool.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "characters/PeopleModel.h"
#include "engine/render/Image.h"
#include "engine/testing/RenderStage.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "scenes/Treat/TreatStage.h"
#include "tools/held/P009.h"
#include "tools/held/P034.h"
#include "tools/held/P035.h"

namespace {

using mibbo::testing::TreatStage;

struct SnapCase {
  int tool;
  const char* model;  // one a real story gives the tool
  double seconds;     // from the end of the drag to the cure report (the snap came a little earlier)
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter of a
// failed case: SnapCase{34, "wolf", 0.9} reads "P034 on wolf".
void PrintTo(const SnapCase& c, std::ostream* out) { *out << "P0" << c.tool << " on " << c.model; }

// One snap tool on plate 1 with five thermometers.
class SnapToolStage : public TreatStage {
 protected:
  // Null means that the room did not open or that plate 1 holds no SnapTool, so tests assert on
  // the result before they touch room or tool. A second call replaces both pointers.
  SnapTool* openWith(int toolNo, const std::string& model) {
    writeStory({toolNo, 1, 1, 1, 1, 1}, 1, model);
    room = open();
    tool = room ? dynamic_cast<SnapTool*>(room->getToolOnPlate(1)) : nullptr;
    return tool;
  }
  // Needs a listed mark. The cure empties the list, so a test that uses the tool a second time
  // keeps the node it fetched before.
  engine::Node* mark() { return tool->getMarks().marks().front(); }
  // Picks the tool up and moves the finger until the hot spot's middle is on the target; lifts it.
  void useOnMark(engine::Node* target) { mibbo::play::useSnapToolOnMark(*driver, room, tool, target); }

  Treat* room = nullptr;
  SnapTool* tool = nullptr;
};

// Adds the parameter to the stage; tests of one particular tool use SnapToolStage directly and run
// once.
class SnapToolTest : public SnapToolStage, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(SnapToolTest, TheToolSnapsToItsMarkWorksWithThePlatesShutAndReportsTheCureOnce) {
  const SnapCase& c = GetParam();
  ASSERT_NE(openWith(c.tool, c.model), nullptr);
  ASSERT_EQ(tool->getMarks().size(), 1u);
  engine::Node* target = mark();
  engine::Vec2 rest = tool->getIcon()->getPosition();
  useOnMark(target);
  EXPECT_TRUE(tool->isWorking());
  EXPECT_FALSE(tool->getIcon()->isEnabled());
  EXPECT_FALSE(room->arePlatesEnabled());
  EXPECT_FALSE(room->getPlate(2)->isEnabled());
  // The two waits allow 0.4 s either side of c.seconds: for 2.1 the tool must still be at work
  // after 1.7 s and be done after 2.5 s.
  driver->advance(c.seconds - 0.4);
  EXPECT_FALSE(tool->getIsCompleted()) << "still at work";
  driver->advance(0.8);
  EXPECT_TRUE(tool->getIsCompleted());
  EXPECT_TRUE(tool->getMarks().empty());
  driver->advance(0.4);  // the glide home
  EXPECT_EQ(tool->getIcon()->getPosition(), rest);
  EXPECT_TRUE(tool->getIcon()->isEnabled());
  EXPECT_TRUE(room->arePlatesEnabled());
  EXPECT_TRUE(tool->getRestMark()->isVisible());

  // Used again: it follows the finger but does nothing more.
  useOnMark(target);
  EXPECT_FALSE(tool->isWorking());
  driver->advance(c.seconds + 1);
  EXPECT_TRUE(room->arePlatesEnabled());
  EXPECT_EQ(completions, 0);
}

TEST_P(SnapToolTest, LetGoBesideThePatientTheToolGlidesBackAndNothingHappens) {
  const SnapCase& c = GetParam();
  ASSERT_NE(openWith(c.tool, c.model), nullptr);
  engine::Vec2 rest = tool->getIcon()->getPosition();
  driver->drag(world(room->getPlate(1)), world(room->getPlate(1)) + engine::Vec2{120, 40}, 0.3, 6);
  // Two looks bracket the glide: the icon is still disabled 0.1 s after the drag and has to be
  // home and enabled by 0.5 s.
  driver->advance(0.1);
  EXPECT_FALSE(tool->getIcon()->isEnabled()) << "gliding";
  driver->advance(0.4);
  EXPECT_EQ(tool->getIcon()->getPosition(), rest);
  EXPECT_TRUE(tool->getIcon()->isEnabled());
  EXPECT_FALSE(tool->isWorking());
  EXPECT_EQ(tool->getMarks().size(), 1u);
  EXPECT_TRUE(room->arePlatesEnabled());
}

// The time depends on the tool and not on the patient, so a tool has the same seconds with each of
// its models.
INSTANTIATE_TEST_SUITE_P(RealStories, SnapToolTest,
                         ::testing::Values(SnapCase{9, "vampire", 2.1}, SnapCase{9, "dragon", 2.1},
                                           SnapCase{9, "primitiveman", 2.1}, SnapCase{34, "vampire", 0.9},
                                           SnapCase{34, "zombieHead", 0.9}, SnapCase{34, "wolf", 0.9},
                                           SnapCase{35, "monsterHead", 4.5}, SnapCase{35, "zombieHead", 4.5},
                                           SnapCase{35, "primitiveman", 4.5}));

TEST_F(SnapToolStage, TheCupDrainsWhileThePatientDrinksAndIsFullAgainOnItsPlate) {
  auto* cup = dynamic_cast<P009*>(openWith(9, "vampire"));
  ASSERT_NE(cup, nullptr);
  useOnMark(cup->getMouthMark());
  driver->advance(0.5);
  EXPECT_EQ(room->getModel()->getSkeleton()->getAnimationName(0), "aniDrink");
  const std::string& voice = room->getModel()->getLastVoice();
  EXPECT_EQ(voice.substr(voice.size() - 6), "_drink") << voice;
  EXPECT_LT(cup->getLiquid()->getScaleY(), 1);
  // This makes 1.3 s since the drag: the cup is empty, but the cure is due only at about 2.1 s.
  // The next wait ends at 2.6 s, after both the report and the refill.
  driver->advance(0.8);
  EXPECT_FLOAT_EQ(cup->getLiquid()->getScaleY(), 0);
  EXPECT_FALSE(cup->getIsCompleted()) << "the cup waits a second before it leaves";
  driver->advance(1.3);
  EXPECT_TRUE(cup->getIsCompleted());
  EXPECT_FLOAT_EQ(cup->getLiquid()->getScaleY(), 1);
}

TEST_F(SnapToolStage, EachWipeTakesAQuarterOfTheSnot) {
  auto* tissue = dynamic_cast<P034*>(openWith(34, "wolf"));
  ASSERT_NE(tissue, nullptr);
  engine::Node* snot = tissue->getSnot();
  useOnMark(snot);
  std::vector<int> opacities{snot->getOpacity()};
  for (int frame = 0; frame < 90; ++frame) {
    driver->frame();
    // Opacity counts only while the snot is still a listed mark, so the fade that follows the cure
    // adds no values. Comparing with the last entry keeps one value per wipe, however many frames
    // it stays.
    if (tissue->getMarks().contains(snot) && snot->getOpacity() != opacities.back())
      opacities.push_back(snot->getOpacity());
  }
  EXPECT_EQ(opacities, (std::vector<int>{255, 191, 127, 63})) << "the fourth wipe cures it";
  EXPECT_TRUE(tissue->getIsCompleted());
  driver->advance(1);
  EXPECT_FALSE(snot->isVisible());
}

TEST_F(SnapToolStage, TheMirrorFogsUpFrom77To210OneStepEvery32Milliseconds) {
  auto* mirror = dynamic_cast<P035*>(openWith(35, "zombieHead"));
  ASSERT_NE(mirror, nullptr);
  EXPECT_FALSE(mirror->getMouthAnchor()->isVisible()) << "the target is not drawn";
  useOnMark(mirror->getMouthAnchor());
  driver->advance(0.25);  // snapped, first steps
  ASSERT_TRUE(mirror->getFog()->isVisible());
  int early = mirror->getFog()->getOpacity();
  EXPECT_GE(early, P035::kFogStart);
  EXPECT_LT(early, P035::kFogStart + 10);
  driver->advance(2);  // about 62 steps
  int later = mirror->getFog()->getOpacity();
  // At one step per 32 ms, 2 s give 2 / 0.032 = 62.5 steps of opacity; the tolerance of 6 absorbs
  // rounding to whole steps and frames. The full way from 77 to 210 is 133 steps, about 4.3 s, so
  // the mirror is unfinished here and finished after the next wait.
  EXPECT_NEAR(later - early, 2 / P035::kFogInterval, 6);
  EXPECT_FALSE(mirror->getIsCompleted());
  driver->advance(2.5);
  EXPECT_TRUE(mirror->getIsCompleted());
  driver->advance(0.4);
  EXPECT_FALSE(mirror->getFog()->isVisible()) << "clear again on its plate";
}

// The three tools at work on a real story's patients, to look at.
TEST_F(SnapToolStage, TheToolsAreDrawnAtWork) {
  engine::RenderStage screen;
  ASSERT_TRUE(screen.isReady());
  // Set before the first opening, because useOnMark and the waits act on driver and the picture is
  // captured from screen.
  driver = &screen;
  std::string folder = std::string(MIBBO_BINARY_DIR) + "/pictures/";
  std::filesystem::create_directories(folder);
  // Here seconds is the moment of the picture, not of the cure. Each value lies below the tool's
  // cure time (2.1, 0.9 and 4.5), so the tool is still working when it is captured.
  const SnapCase cases[] = {{9, "vampire", 0.7}, {34, "zombieHead", 0.5}, {35, "primitiveman", 3}};
  for (const SnapCase& c : cases) {
    ASSERT_NE(openWith(c.tool, c.model), nullptr);
    useOnMark(mark());
    driver->advance(c.seconds);
    EXPECT_TRUE(tool->isWorking());
    EXPECT_TRUE(screen.capture().saveToFile(folder + "p" + std::to_string(c.tool) + "-" + c.model + ".png"));
  }
}

}  // namespace
