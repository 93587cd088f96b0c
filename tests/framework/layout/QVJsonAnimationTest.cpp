/*
 * Checks animations read from a layout's JSON: how key frames become timed moves, and how playing,
 * replaying and stopping treat the node's running actions. Small builders nest JSON text from key
 * frame to timeline to animation, and the tests load it together with a tree of named nodes. After
 * that a test starts an animation by name, lets the stage's clock run for a chosen time and reads
 * the node's position. Expected values therefore depend on both the frame numbers and the exact
 * sum of the times advanced so far.
 */
#include "framework/layout/QVJsonAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayoutFixture.h"
#include "engine/scene/Actions.h"

namespace {

using layout_testing::LayoutTest;
using layout_testing::node;
using layout_testing::panel;

// One key frame. The extra text is raw JSON members without a leading comma, for example
// "tweenType":4, and an empty string adds nothing.
struct Frame {
  int id;
  float x;
  std::string extra = "";
};

// Joins the key frames with commas. positiony is fixed at 0, so the tests tell movement by x
// alone.
std::string frames(const std::vector<Frame>& list) {
  std::string out;
  for (const Frame& f : list) {
    if (!out.empty()) out += ",";
    out += R"({"frameid":)" + std::to_string(f.id) + R"(,"positionx":)" + std::to_string(f.x) +
           R"(,"positiony":0)" + (f.extra.empty() ? "" : "," + f.extra) + "}";
  }
  return out;
}

// Binding goes by name, not by tag: the tests give node a the tags 5, 3, 1 and 2 in turn and it is
// found each time.
std::string timeline(const std::string& name, int tag, const std::vector<Frame>& list) {
  return R"({"name":")" + name + R"(","ActionTag":)" + std::to_string(tag) +
         R"(,"actionframelist":[)" + frames(list) + "]}";
}

// timelines is one or more timeline() results already joined with commas. At the default unit time
// of 0.05 s, frame 10 falls at 0.5 s.
std::string animation(const std::string& name, const std::string& timelines, bool loop = false,
                      float unitTime = 0.05f) {
  return R"({"name":")" + name + R"(","loop":)" + (loop ? "true" : "false") + R"(,"unittime":)" +
         std::to_string(unitTime) + R"(,"actionnodelist":[)" + timelines + "]}";
}

// Two images at the root, whose anchor is its origin, and one inside a centred 200 x 100 panel.
std::string tree() {
  const std::string inner = node("ImageView", R"("name":"inner")");
  return panel(R"("name":"root","anchorPointX":0,"anchorPointY":0)",
               node("ImageView", R"("name":"a")") + "," + node("ImageView", R"("name":"b")") + "," +
                   panel(R"("name":"box","width":200,"height":100)", inner));
}

// An empty subclass, there only to give the tests their own suite name; the set-up comes from
// LayoutTest.
class QVJsonAnimationTest : public LayoutTest {};

// Timeline a ends at frame 30, so 30 * 0.05 = 1.5 s, and b ends at 20, so 1.0 s. The ghost
// timeline would last 90 * 0.05 = 4.5 s, but without a node it counts neither for the duration nor
// for nodeCount().
TEST_F(QVJsonAnimationTest, FrameIdsTimesUnitTimeGiveTheStepsAndTheLongestTimelineTheDuration) {
  const std::string timelines = timeline("a", 5, {{0, 0}, {10, 50}, {30, 150}}) + "," +
                                timeline("b", 6, {{0, 0}, {20, 10}}) + "," +
                                timeline("ghost", 7, {{0, 0}, {90, 10}});  // no such node
  QVLayerJson* layer = load(tree(), animation("move", timelines));
  ASSERT_NE(layer, nullptr);
  EXPECT_FLOAT_EQ(layer->getAnimationDuration("move"), 1.5f);
  EXPECT_FALSE(layer->isAnimationLoop("move"));
  ASSERT_EQ(layer->getAnimation("move")->nodeCount(), 2u);

  engine::Node* a = layer->getSubNodeByKey("a");
  // Puts the node well off its path, so that the jump to the first key frame shows: a move
  // starting from 300 could not give the small x expected below.
  a->setPosition(300, 300);
  layer->playAnimation("move", false);
  EXPECT_TRUE(layer->isAnimationPlaying("move"));
  stage_.frame();  // the first key frame is a jump
  // The move begins in the same frame as the jump: 50 units in 0.5 s is 100 per second, and 1/60 s
  // of that is 50/30, about 1.67.
  EXPECT_NEAR(a->getPositionX(), 50.0f / 30, 1e-3);
  // One frame of 1/60 s has already passed, so this brings the total to exactly 0.5 s, the time of
  // key frame 10.
  stage_.advance(0.5 - 1.0 / 60);
  EXPECT_FLOAT_EQ(a->getPositionX(), 50);
  stage_.advance(0.5);
  // At 1.0 s the second move, from 50 to 150 between 0.5 s and 1.5 s, is halfway.
  EXPECT_FLOAT_EQ(a->getPositionX(), 100);
  EXPECT_TRUE(layer->isAnimationPlaying("move"));
  stage_.advance(0.5);
  EXPECT_FLOAT_EQ(a->getPositionX(), 150);
  EXPECT_FALSE(layer->isAnimationPlaying("move"));
}

// The box is 200 x 100 and centred, so its anchor lies at (100, 50). A key frame at (20, 0) puts
// inner at (120, 50). One second is twice the 0.5 s the animation needs, so the end pose must also
// hold afterwards.
TEST_F(QVJsonAnimationTest, KeyFramesCountFromTheParentsAnchorAndCarryTheWholePose) {
  const std::string pose = R"("rotation":90,"scalex":2,"scaley":3,"opacity":100)";
  QVLayerJson* layer = load(tree(), animation("pose", timeline("inner", 1, {{0, 0}, {10, 20, pose}})));
  ASSERT_NE(layer, nullptr);
  layer->playAnimation("pose", true);
  stage_.advance(1);
  engine::Node* inner = layer->getSubNodeByKey("inner");
  EXPECT_EQ(inner->getPosition(), (engine::Vec2{120, 50}));
  EXPECT_EQ(inner->getRotation(), 90);
  EXPECT_EQ(inner->getScaleX(), 2);
  EXPECT_EQ(inner->getScaleY(), 3);
  EXPECT_EQ(inner->getOpacity(), 100);
}

// Ten frames of 0.1 s make a pass of 1 s, and x grows by 100 per second.
TEST_F(QVJsonAnimationTest, ReplayingALoopRestartsItWithoutStacking) {
  QVLayerJson* layer =
      load(tree(), animation("swing", timeline("a", 3, {{0, 0}, {10, 100}}), true, 0.1f));
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->isAnimationLoop("swing"));
  engine::Node* a = layer->getSubNodeByKey("a");
  layer->playAnimation("swing", false);
  stage_.advance(0.5);
  EXPECT_FLOAT_EQ(a->getPositionX(), 50);
  layer->playAnimation("swing", false);
  // stopAll is false here, so the replay itself has to take out its earlier run. Left in place,
  // the old action would make the count 2 and both would move the same node.
  EXPECT_EQ(a->numberOfRunningActions(), 1u);
  stage_.advance(0.25);
  EXPECT_FLOAT_EQ(a->getPositionX(), 25);  // from the start again, one copy only
  stage_.advance(1.0);
  EXPECT_FLOAT_EQ(a->getPositionX(), 25);  // a whole pass later
  EXPECT_TRUE(layer->isAnimationPlaying("swing"));
  layer->stopAnimation("swing");
  EXPECT_FALSE(layer->isAnimationPlaying("swing"));
  EXPECT_FLOAT_EQ(a->getPositionX(), 25);  // stays where it stopped
}

// The endless rotation stands for an action the animation does not own. With stopAll false it runs
// on beside the slide, giving 2 actions; with true only the slide is left.
TEST_F(QVJsonAnimationTest, StopAllStopsTheNodesOtherActionsToo) {
  QVLayerJson* layer = load(tree(), animation("slide", timeline("a", 3, {{0, 0}, {10, 100}})));
  engine::Node* a = layer->getSubNodeByKey("a");
  for (bool stopAll : {false, true}) {
    a->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
    layer->playAnimation("slide", stopAll);
    EXPECT_EQ(a->numberOfRunningActions(), stopAll ? 1u : 2u);
    // Clears both actions, so that the count in the next round starts from zero.
    a->stopAllActions();
  }
}

// Easing may change only the way to the key frame, so each case is measured twice: at half time,
// where the curves differ, and at the end, where x must be 100 whatever the curve.
TEST_F(QVJsonAnimationTest, TweenTypesEaseTheMoveThatEndsAtTheFrame) {
  struct Case {
    const char* easing;
    float atHalf;  // x halfway through a move from 0 to 100
  };
  // The quadratic case gives 0.5 * 0.5 * 100 = 25. For type -1 the middle four of eight entries
  // are the control points (0, 0.5) and (1, 1); halfway, y is 0.375 * 0.5 + 0.375 * 1 + 0.125 =
  // 0.6875. The outer pairs of 9 do not enter the result. An unknown type, or a parameter list
  // that is short or absent, falls back to a linear move.
  const Case cases[] = {
      {R"("tweenType":0)", 50},
      {R"("tweenType":4)", 25},  // quadratic in
      {R"("tweenType":99)", 50},
      {R"("tweenType":-1,"tweenParameter":[9,9,0,0.5,1,1,9,9])", 68.75f},
      {R"("tweenType":-1,"tweenParameter":[0,0.5,1,1,9,9])", 50},  // six entries: linear
      {R"("tweenType":-1)", 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.easing);
    QVLayerJson* layer = load(tree(), animation("ease", timeline("a", 1, {{0, 0}, {10, 100, c.easing}}), false, 0.1f));
    ASSERT_NE(layer, nullptr);
    layer->playAnimation("ease", true);
    stage_.advance(0.5);
    EXPECT_NEAR(layer->getSubNodeByKey("a")->getPositionX(), c.atHalf, 1e-3);
    stage_.advance(0.5);
    EXPECT_NEAR(layer->getSubNodeByKey("a")->getPositionX(), 100, 1e-3);
    // Takes this round's layer out before the next one is loaded.
    layer->removeFromParent();
  }
}

// An entry without a name, without a timeline list or with an empty list leaves no animation. One
// whose timelines bind no node or hold no frames still exists, with a node count of 0, so null and
// empty are different answers.
TEST_F(QVJsonAnimationTest, MalformedAnimationsAreSkippedAndUnknownNamesDoNothing) {
  const std::string animations =
      std::string(R"({"actionnodelist":[]},{"name":"nolist"},)") +
      animation("empty", "") + "," +
      animation("ghosts", timeline("nobody", 1, {{0, 0}, {5, 5}})) + "," +
      animation("noframes", R"({"name":"a","actionframelist":[]})") + "," +
      animation("late", timeline("a", 2, {{10, 5}}), false, 0.1f) + "," +
      animation("late", timeline("a", 2, {{20, 7}}), false, 0.1f);  // replaces the first
  QVLayerJson* layer = load(tree(), animations);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getAnimation("nolist"), nullptr);
  EXPECT_EQ(layer->getAnimation("empty"), nullptr);
  ASSERT_NE(layer->getAnimation("ghosts"), nullptr);  // exists, moves nothing
  EXPECT_EQ(layer->getAnimation("ghosts")->nodeCount(), 0u);
  EXPECT_EQ(layer->getAnimation("noframes")->nodeCount(), 0u);
  // 20 * 0.1 = 2.0 s comes from the second "late"; the first would have given 1.0 s.
  EXPECT_FLOAT_EQ(layer->getAnimationDuration("late"), 2.0f);
  layer->playAnimation("ghosts", false);
  layer->playAnimation("unknown", true);
  layer->stopAnimation("unknown");
  EXPECT_FALSE(layer->isAnimationPlaying("unknown"));
  EXPECT_EQ(layer->getAnimationDuration("unknown"), 0);
  EXPECT_FALSE(layer->isAnimationLoop("unknown"));
  // Also starts the animations that move nothing, which must not keep "late" from running.
  layer->playAllAnimation(false);
  EXPECT_TRUE(layer->isAnimationPlaying("late"));
  stage_.advance(2);
  // The only key frame lies at frame 20, so x must have reached its value of 7 by 2 s.
  EXPECT_FLOAT_EQ(layer->getSubNodeByKey("a")->getPositionX(), 7);
  layer->stopAllAnimation();
}

}  // namespace
