/*
 * Checks on which frame actions take effect and what values they leave on a node. The fixture runs
 * a scene with one node on a stage of 1/60 s frames, so durations turn into frame counts: 0.5 s is
 * 30 frames. Tests hand actions to the node, step the stage, then read the node's properties, its
 * number of running actions or the frame indices that callbacks recorded. An action takes its
 * first step in the frame after runAction, so the stage must be stepped before a result shows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"
#include "support/RecordedAssertions.h"

namespace engine {
namespace {

// A running node on a fresh stage; the stage steps whole frames of 1/60 s.
class ActionTimingTest : public testing::Test {
 protected:
  void SetUp() override {
    RefPtr<Scene> scene = Scene::create();
    stage.run(scene);
    node = Node::create();
    scene->addChild(node);
  }
  Stage stage;
  // Declared after the stage, so it is destroyed first. This reference also keeps the node alive
  // should an action remove it from the scene.
  RefPtr<Node> node;
};

struct EndCase {
  std::string name;
  // Builds the action only when its case runs, so each case gets a new one.
  std::function<Action*()> make;
  int frames;  // the frame on which the action must reach its end value
  std::function<float(const Node&)> read;
  float end;
};

// These readers turn position, scale, rotation, opacity and colour into one float signature, so
// the table can name the property that a case compares.
float posX(const Node& n) { return n.getPositionX(); }
float posY(const Node& n) { return n.getPositionY(); }
float scaleY(const Node& n) { return n.getScaleY(); }
float rotation(const Node& n) { return n.getRotation(); }
float opacity(const Node& n) { return n.getOpacity(); }
float green(const Node& n) { return n.getColor().g; }

// Each action starts from position (10, 20), scale 1, rotation 0, opacity 200, white.
std::vector<EndCase> endCases() {
  // The end values follow from the start state. MoveBy ends at 20 + 0.1, TintBy at 255 - 200 = 55
  // and Repeat at 10 + 5 * 2.5 = 22.5. Speed plays one second at double rate, hence 30 frames.
  // EaseBezierAction stops at 0.5 of the way from 10 to 110, which is 60.
  return {
      {"MoveTo", [] { return MoveTo::create(0.5f, {100.3f, 0.7f}); }, 30, posX, 100.3f},
      {"MoveBy", [] { return MoveBy::create(0.5f, {0, 0.1f}); }, 30, posY, 20 + 0.1f},
      {"ScaleTo", [] { return ScaleTo::create(0.25f, 1.5f, 0.3f); }, 15, scaleY, 0.3f},
      {"ScaleBy", [] { return ScaleBy::create(1.0f, 3); }, 60, scaleY, 3},
      {"RotateBy", [] { return RotateBy::create(0.5f, 725); }, 30, rotation, 725},
      {"RotateTo", [] { return RotateTo::create(0.5f, 45); }, 30, rotation, 45},
      {"FadeTo", [] { return FadeTo::create(0.5f, 17); }, 30, opacity, 17},
      {"FadeIn", [] { return FadeIn::create(0.5f); }, 30, opacity, 255},
      {"FadeOut", [] { return FadeOut::create(0.5f); }, 30, opacity, 0},
      {"TintTo", [] { return TintTo::create(0.5f, 0, 99, 0); }, 30, green, 99},
      {"TintBy", [] { return TintBy::create(0.5f, 0, -200, 0); }, 30, green, 55},
      {"JumpTo", [] { return JumpTo::create(0.5f, {5.1f, 7.3f}, 50, 3); }, 30, posY, 7.3f},
      {"BezierTo",
       [] { return BezierTo::create(0.5f, {{300.7f, 1.1f}, {0, 500}, {600, -200}}); }, 30, posX,
       300.7f},
      {"EaseElasticOut",
       [] { return EaseElasticOut::create(MoveTo::create(0.5f, {77.7f, 0})); }, 30, posX, 77.7f},
      {"EaseBackInOut",
       [] { return EaseBackInOut::create(MoveTo::create(0.5f, {77.7f, 0})); }, 30, posX, 77.7f},
      {"EaseBounceOut",
       [] { return EaseBounceOut::create(MoveTo::create(0.5f, {77.7f, 0})); }, 30, posX, 77.7f},
      {"Sequence",
       [] { return Sequence::create(MoveTo::create(0.2f, {1, 1}), MoveTo::create(0.3f, {9.9f, 1})); },
       30, posX, 9.9f},
      {"Spawn",
       [] { return Spawn::create(FadeTo::create(0.1f, 0), MoveTo::create(0.5f, {9.9f, 1})); }, 30,
       posX, 9.9f},
      {"Repeat", [] { return Repeat::create(MoveBy::create(0.1f, {2.5f, 0}), 5); }, 30, posX, 22.5f},
      {"Speed", [] { return Speed::create(MoveTo::create(1, {3.3f, 0}), 2); }, 30, posX, 3.3f},
      {"EaseQuinticActionOut",
       [] { return EaseQuinticActionOut::create(MoveTo::create(0.5f, {77.7f, 0})); }, 30, posX, 77.7f},
      {"EaseBezierAction ends where its curve ends",
       [] { return EaseBezierAction::create(MoveTo::create(0.5f, {110, 0}), 0, 0.2f, 0.4f, 0.5f); },
       30, posX, 60},
      {"EaseInOutOfSequence",
       [] {
         // The ease wraps the sequence as a whole: two moves of 5 from x = 10 end at 20 after 0.25
         // + 0.25 s.
         return EaseInOut::create(
             Sequence::create(MoveBy::create(0.25f, {5, 0}), MoveBy::create(0.25f, {5, 0})), 3);
       },
       30, posX, 20},
  };
}

TEST_F(ActionTimingTest, ActionsReachTheirEndValueExactlyOnTheFrameThatCrossesTheirDuration) {
  for (const EndCase& c : endCases()) {
    SCOPED_TRACE(c.name);
    // A failed expectation doesn't end the loop, so an action left over from the previous case is
    // stopped before the start state is set.
    node->stopAllActions();
    node->setPosition(10, 20);
    node->setScale(1);
    node->setRotation(0);
    node->setOpacity(200);
    node->setColor(Color3B::white());
    node->runAction(c.make());
    // Stops one frame short: for 30 frames that is 29/60 s, where the action must still run and
    // must not show its end value yet.
    stage.frames(c.frames - 1);
    EXPECT_EQ(node->numberOfRunningActions(), 1u) << "finished a frame early";
    EXPECT_NE(c.read(*node), c.end);
    stage.frame();
    // Compared without tolerance: the last step must set the end value itself, not a rounded
    // interpolation close to it.
    EXPECT_EQ(c.read(*node), c.end);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
  }
}

TEST_F(ActionTimingTest, ZeroDurationActionsCompleteOnTheirFirstStep) {
  node->runAction(MoveTo::create(0, {5, 6}));
  node->runAction(Sequence::create(Hide::create(), Place::create({1, 2}), Show::create()));
  EXPECT_EQ(node->getPosition(), Vec2(0, 0)) << "actions start at the next frame";
  stage.frame();
  // Both actions write the position in this frame. The sequence was added last and has the last
  // word, so (1, 2) stands and not (5, 6).
  EXPECT_EQ(node->getPosition(), Vec2(1, 2));
  EXPECT_TRUE(node->isVisible());
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, SequenceHandsLeftoverTimeToTheNextActionInTheSameFrame) {
  std::vector<std::int64_t> calledOnFrame;
  auto note = CallFunc::create([&] { calledOnFrame.push_back(stage.frameIndex()); });
  // 10 ms, then a call, then 100 ms: the first frame (16.67 ms) ends the first move and runs
  // 6.67 ms of the second.
  node->runAction(Sequence::create(MoveBy::create(0.01f, {100, 0}), note, MoveBy::create(0.1f, {0, 60})));
  std::int64_t start = stage.frameIndex();
  stage.frame();
  EXPECT_EQ(node->getPositionX(), 100);
  // The leftover 6.67 ms of 100 ms give 60 * 0.0667, about 4 units.
  EXPECT_NEAR(node->getPositionY(), 60 * (1 / 60.0 - 0.01) / 0.1, 1e-3);
  EXPECT_EQ(calledOnFrame, (std::vector<std::int64_t>{start + 1}));
  stage.advance(0.1);
  EXPECT_EQ(node->getPositionY(), 60);
}

TEST_F(ActionTimingTest, CallbacksAtBoundariesFireOnTheFrameThatReachesThem) {
  std::vector<std::int64_t> frames;
  // Makes a new CallFunc for each place in the sequence. The delays end at 0.5 s and 0.75 s, so
  // frames 30 and 45 are expected.
  auto note = [&] { return CallFunc::create([&] { frames.push_back(stage.frameIndex()); }); };
  node->runAction(Sequence::create(DelayTime::create(0.5f), note(), DelayTime::create(0.25f), note()));
  stage.advance(1);
  EXPECT_EQ(frames, (std::vector<std::int64_t>{30, 45}));
}

TEST_F(ActionTimingTest, OvershootingEaseOverASequenceEndsOnTargetAndCallsOnce) {
  int calls = 0;
  // Elastic out passes 1 and comes back several times, crossing the boundary of the two moves.
  node->runAction(EaseElasticOut::create(
      Sequence::create(MoveBy::create(0.25f, {100, 0}), CallFunc::create([&] { ++calls; }),
                       MoveBy::create(0.25f, {0, 100})),
      0.3f));
  // Touches only rotation, visibility and scale, which the first action leaves alone, so both can
  // run over the same 30 frames.
  node->runAction(EaseBackInOut::create(
      Spawn::create(RotateBy::create(0.5f, 90), Hide::create(), ScaleTo::create(0.25f, 2))));
  bool wentBack = false;
  float lastY = 0;
  for (int frame = 0; frame < 30; ++frame) {
    stage.frame();
    // A drop in y shows that the eased time ran backwards. Without one, a single call at the end
    // would prove little.
    wentBack = wentBack || node->getPositionY() < lastY;
    lastY = node->getPositionY();
  }
  EXPECT_TRUE(wentBack) << "the ease does cross back";
  EXPECT_EQ(node->getPosition(), Vec2(100, 100));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(node->getRotation(), 90);
  EXPECT_EQ(node->getScale(), 2);
  EXPECT_FALSE(node->isVisible());
}

TEST_F(ActionTimingTest, SpawnEndsEachPartOnItsOwnFrame) {
  node->setOpacity(255);
  node->runAction(Spawn::create(FadeTo::create(0.25f, 0), MoveTo::create(0.5f, {50, 0})));
  stage.frames(15);
  EXPECT_EQ(node->getOpacity(), 0);
  // After 15 frames the fade has used up its 0.25 s while the move is halfway, at 25 of 50.
  EXPECT_EQ(node->getPositionX(), 25);
  stage.frames(15);
  EXPECT_EQ(node->getPositionX(), 50);
}

TEST_F(ActionTimingTest, RepeatForeverRestartsWithoutDrift) {
  node->runAction(RepeatForever::create(RotateBy::create(0.25f, 90)));
  stage.advance(10);
  // Ten seconds hold 40 passes of 90 degrees, and the angle isn't wrapped at 360. The tolerance
  // allows for float sums over many passes.
  EXPECT_NEAR(node->getRotation(), 3600, 1e-2);
  stage.frames(5);
  EXPECT_NEAR(node->getRotation(), 3600 + 90 * (5 / 15.0), 1e-2);
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionTimingTest, RepeatForeverOfAnIntervalOffTheFrameGridKeepsTheCount) {
  int count = 0;
  node->runAction(RepeatForever::create(
      Sequence::create(DelayTime::create(0.07f), CallFunc::create([&] { ++count; }))));
  stage.advance(7);  // 100 passes of 70 ms
  // A pass of 70 ms is 4.2 frames, so the time left in a frame must go to the next pass. If it
  // were dropped, each pass would take 5 frames and the 420 frames would count only 84.
  EXPECT_EQ(count, 100);
}

TEST_F(ActionTimingTest, RepeatRestartsEachPassFromTheTargetState) {
  node->runAction(Repeat::create(MoveBy::create(0.1f, {10, 0}), 3));
  stage.frames(9);  // 150 ms: half of the second pass
  // One full pass and half of another make 10 + 5. A pass that started again from the first
  // position would give 5.
  EXPECT_NEAR(node->getPositionX(), 15, 1e-4);
  stage.frames(9);
  EXPECT_EQ(node->getPositionX(), 30);
}

TEST_F(ActionTimingTest, RotateToTakesTheShortWay) {
  struct Case { float from, to, end; };
  // A turn of more than 180 degrees goes the other way: 0 to 270 ends at -90, and 350 to 10 goes
  // on to 370. Exactly 180 is turned forwards, and whole turns in the start angle are dropped
  // first, so 720 to 30 ends at 30 and not 750.
  for (Case c : {Case{0, 270, -90}, Case{350, 10, 370}, Case{-90, 90, 90}, Case{720, 30, 30}}) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    node->setRotation(c.from);
    node->runAction(RotateTo::create(0.5f, c.to));
    stage.advance(0.5);
    EXPECT_FLOAT_EQ(node->getRotation(), c.end);
  }
}

TEST_F(ActionTimingTest, BlinkRestoresTheVisibilityItStartedWith) {
  // Three blinks in 60 frames take 20 each, hidden for the first 10: frame 5 is hidden, frame 15
  // visible.
  node->runAction(Blink::create(1, 3));
  stage.frames(5);  // first half of the first blink: hidden
  EXPECT_FALSE(node->isVisible());
  stage.frames(10);
  EXPECT_TRUE(node->isVisible());
  stage.advance(1);
  EXPECT_TRUE(node->isVisible());
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, ActionsWaitWhileTheTargetIsNotRunning) {
  RefPtr<Node> offstage = Node::create();
  offstage->runAction(MoveTo::create(0.5f, {10, 0}));
  stage.advance(1);
  EXPECT_EQ(offstage->getPositionX(), 0);
  stage.director().getRunningScene()->addChild(offstage);
  // Half a second is the action's full duration, so the second spent off the scene didn't count
  // towards it.
  stage.advance(0.5);
  EXPECT_EQ(offstage->getPositionX(), 10);
}

TEST_F(ActionTimingTest, CallbackMayStopItsOwnSequenceOrRemoveItsTarget) {
  Node* weak = node.get();
  // On frame 6 the node leaves the scene from inside its own sequence with a move still to come.
  // The sequence must not carry on with a target that may be gone.
  node->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([](Node* n) {
                                     n->removeFromParentAndCleanup(true);
                                   }),
                                   MoveBy::create(1, {10, 0})));
  node.reset();  // only the scene holds the node now
  stage.advance(0.2);
  EXPECT_TRUE(stage.director().getRunningScene()->getChildren().empty());
  (void)weak;
}

TEST_F(ActionTimingTest, TaggedActionsCanBeFoundAndStopped) {
  Action* move = MoveBy::create(1, {10, 0});
  move->setTag(7);
  node->runAction(move);
  node->runAction(FadeOut::create(1));
  EXPECT_EQ(node->getActionByTag(7), move);
  node->stopActionByTag(7);
  EXPECT_EQ(node->getActionByTag(7), nullptr);
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
  stage.advance(0.5);
  // The move was stopped before its first frame, so x never changed; the untagged fade goes on.
  EXPECT_EQ(node->getPositionX(), 0);
}

TEST_F(ActionTimingTest, CloneRunsLikeTheOriginal) {
  RefPtr<Action> original = Sequence::create(MoveBy::create(0.25f, {8, 0}), RotateBy::create(0.25f, 30));
  original->setTag(3);
  RefPtr<Node> twin = Node::create();
  stage.director().getRunningScene()->addChild(twin);
  Action* copy = original->clone();
  EXPECT_EQ(copy->getTag(), 3);
  node->runAction(original);
  twin->runAction(copy);
  // Stops both in the middle of the rotation, at x = 8 and 9/15 of 30 degrees, so a state in
  // progress is compared and not just the end.
  stage.advance(0.4);
  EXPECT_EQ(twin->getPosition(), node->getPosition());
  EXPECT_EQ(twin->getRotation(), node->getRotation());
}

// A delay that takes the next duration from a list each time it starts.
class ChangingDelay : public ActionInterval {
 public:
  static ChangingDelay* create(std::vector<float> durations) {
    auto* delay = createAutoreleased<ChangingDelay>();
    delay->durations_ = std::move(durations);
    // The first pass needs a duration before the delay has ever started. The list must not be
    // empty, here and for the modulo in startWithTarget.
    delay->setDuration(delay->durations_[0]);
    return delay;
  }
  bool init() { return true; }
  void startWithTarget(Node* target) override {
    // The index moves on before it is read, so the first start already sets the second entry. The
    // sequence measures a pass before this happens, so the value set here counts for the pass
    // after; past the last entry it wraps to the first.
    setDuration(durations_[++next_ % durations_.size()]);
    ActionInterval::startWithTarget(target);
  }
  // A clone begins at the first duration again; the position in the list isn't carried over.
  ChangingDelay* clone() const override { return create(durations_); }

 private:
  std::vector<float> durations_;
  std::size_t next_ = 0;
};

TEST_F(ActionTimingTest, RepeatedSequenceHonoursAPartWhoseDurationChangesBetweenRuns) {
  std::vector<std::int64_t> frames;
  node->runAction(RepeatForever::create(Sequence::create(
      ChangingDelay::create({0.5f, 0.25f, 1.0f}),
      CallFunc::create([&] { frames.push_back(stage.frameIndex()); }))));
  // These 180 frames hold five passes; the sixth, of 1 s, would end on frame 210.
  stage.advance(3);
  // Each pass lasts what the delay measured when the pass began: 0.5, 0.25, 1.0, 0.5, ...
  EXPECT_EQ(frames, (std::vector<std::int64_t>{30, 45, 105, 135, 150}));
}

TEST(ActionCreateTest, CompoundActionsRefuseNullParts) {
  mibbo::testing::RecordedAssertions assertions;  // null parts are a programmer's error
  Stage stage;
  // An empty list is refused like a null part, and one null beside a valid part refuses the whole
  // action.
  EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
  EXPECT_EQ(Sequence::create(DelayTime::create(1), static_cast<FiniteTimeAction*>(nullptr)), nullptr);
  EXPECT_EQ(Spawn::create(std::vector<FiniteTimeAction*>{nullptr}), nullptr);
  EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
  EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
  EXPECT_EQ(EaseSineIn::create(nullptr), nullptr);
}

}  // namespace
}  // namespace engine
