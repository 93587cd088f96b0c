/*
 * Runs the framework's actions on nodes in a live scene and checks when they act and on which
 * node. Running an action only starts it; stepping the stage, at 60 frames a second, carries it
 * out, so each check follows a step. Random delays are judged by their bounds and by how far
 * repeated waits differ, never by exact values.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/scene/Actions.h"
#include "framework/QVActionDelayTimeRandom.h"
#include "framework/QVActionHide.h"
#include "framework/QVActionRemove.h"
#include "framework/QVActionSetEnabled.h"
#include "framework/QVActionSetUserTag.h"
#include "framework/QVActionSetZOrder.h"
#include "framework/QVActionShow.h"
#include "framework/QVActionStopEffect.h"
#include "framework/TouchFixture.h"

namespace {

class QVActionTest : public TouchFixture {};

TEST_F(QVActionTest, DelayThenRemoveTakesTheNodeAway) {
  QVSprite* node = enter(box({0, 0}));
  node->runActionDelayRemove(0.5f);
  // 27 frames leave the node in place; the 3 below complete the 30 of half a second, and the
  // removal happens on that same frame.
  stage_.advance(0.45);
  EXPECT_EQ(node->getParent(), scene_);
  stage_.advance(0.05);
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(QVActionTest, RandomDelayOfEqualBoundsIsExact) {
  QVSprite* node = enter(box({0, 0}));
  int calls = 0;
  node->runAction(engine::Sequence::create(QVActionDelayTimeRandom::create(1, 1),
                                           engine::CallFunc::create([&] { ++calls; })));
  // One frame short of the second. Equal bounds leave no room for chance, so the call must come on
  // exactly the 60th frame.
  stage_.advance(59.0 / 60);
  EXPECT_EQ(calls, 0);
  stage_.frame();
  EXPECT_EQ(calls, 1);
}

TEST_F(QVActionTest, RandomDelayIsDrawnAgainOnEveryStart) {
  std::set<int> frames;
  for (int run = 0; run < 8; ++run) {
    QVActionDelayTimeRandom* delay = QVActionDelayTimeRandom::create(0.5f, 1.5f);
    QVSprite* node = enter(box({0, 0}));
    bool done = false;
    node->runAction(engine::Sequence::create(delay, engine::CallFunc::create([&] { done = true; })));
    int waited = 0;
    // The cap ends the loop if the callback never fires; the longest valid wait is 90 frames.
    while (!done && waited < 200) {
      stage_.frame();
      ++waited;
    }
    EXPECT_GE(waited, 30);  // 0.5 s
    EXPECT_LE(waited, 90);  // 1.5 s
    frames.insert(waited);
    node->removeFromParent();
  }
  // Eight waits spread over 30 to 90 frames would all be equal only by a negligible chance.
  EXPECT_GT(frames.size(), 1u);
  // Repeated forever, each pass waits a new random time.
  QVSprite* node = enter(box({0, 0}));
  QVActionDelayTimeRandom* delay = QVActionDelayTimeRandom::create(0.2f, 2.0f);
  node->runAction(engine::RepeatForever::create(delay));
  std::set<float> durations;
  for (int frame = 0; frame < 60 * 10; ++frame) {
    stage_.frame();
    // Reads the wait drawn for the current pass. Ten seconds hold about five passes even at nearly
    // 2 s each, so more than three different values are expected.
    durations.insert(delay->getDuration());
    EXPECT_GE(delay->getDuration(), 0.2f);
    EXPECT_LT(delay->getDuration(), 2.0f);
  }
  EXPECT_GT(durations.size(), 3u);
}

TEST_F(QVActionTest, RepeatedSequenceWaitsDifferentlyOnEachPass) {
  QVSprite* node = enter(box({0, 0}));
  std::vector<int> passes;
  int frame = 0;
  node->runAction(engine::Repeat::create(
      engine::Sequence::create(QVActionDelayTimeRandom::create(0.2f, 2.0f),
                               engine::CallFunc::create([&] { passes.push_back(frame); })),
      6));
  // 14 s cover six passes of the longest wait, which add up to 12 s.
  for (; frame < 60 * 14; ++frame) stage_.frame();
  ASSERT_EQ(passes.size(), 6u);
  std::set<int> gaps;
  // Differences between neighbours give the waits of passes two to six; the first pass has no
  // predecessor.
  for (std::size_t i = 1; i < passes.size(); ++i) gaps.insert(passes[i] - passes[i - 1]);
  EXPECT_GT(gaps.size(), 1u);
}

TEST_F(QVActionTest, InstantActionsChangeTheirNodes) {
  QVSprite* target = enter(box({0, 0}));
  QVSprite* other = enter(box({0, 0}));
  other->setVisible(false);
  // Show is given another node and acts on that one, while the z order, enabled and tag actions
  // act on the node that runs them.
  target->runAction(engine::Sequence::create(
      QVActionShow::create(other), QVActionSetZOrder::create(7),
      QVActionSetEnabled::create(false, false), QVActionSetUserTag::create(3.5f),
      QVActionStopEffect::create(12345)));
  stage_.frame();
  EXPECT_TRUE(other->isVisible());
  EXPECT_TRUE(target->isVisible());
  EXPECT_EQ(target->getZOrder(), 7);
  EXPECT_FALSE(target->isEnabled());
  EXPECT_EQ(target->getUserTag(), 3.5f);
  target->runAction(QVActionHide::create(other));
  stage_.frame();
  EXPECT_FALSE(other->isVisible());
}

TEST_F(QVActionTest, FrameworkActionsLeavePlainNodesAlone) {
  engine::Node* plain = engine::Node::create();
  scene_->addChild(plain);
  plain->runAction(engine::Sequence::create(QVActionSetEnabled::create(false, true),
                                            QVActionSetUserTag::create(1)));
  stage_.frame();
  // The sequence must still finish on a node without the framework's state, instead of stalling or
  // failing.
  EXPECT_EQ(plain->numberOfRunningActions(), 0u);
}

TEST_F(QVActionTest, ClonesKeepTheirArguments) {
  QVSprite* node = enter(box({0, 0}));
  // Held by a reference because this action is never run; only its copy is handed to a node.
  engine::RefPtr<engine::Action> original = QVActionSetZOrder::create(4);
  original->setTag(9);
  engine::Action* copy = original->clone();
  EXPECT_EQ(copy->getTag(), 9);
  node->runAction(copy);
  stage_.frame();
  EXPECT_EQ(node->getZOrder(), 4);
}

}  // namespace
