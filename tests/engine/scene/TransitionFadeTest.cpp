/*
 * Follows a fade from one scene to another through the lifecycle calls that the journal records,
 * and finally through drawn pixels. SetUp() makes a the running scene and then empties the
 * journal, so a test sees only what it causes itself. A requested scene change takes effect on the
 * next frame, and the fade counts from the frame after that. A fade of 0.5 seconds takes 30
 * frames: 15 for the outgoing scene and 15 for the incoming one.
 */
#include "engine/scene/TransitionFade.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/testing/RenderStage.h"
#include "engine/testing/Stage.h"
#include "support/RecordedAssertions.h"
#include "support/scene/JournalScene.h"

namespace engine {
namespace {

using mibbo::testing::Journal;
using mibbo::testing::JournalScene;

class TransitionFadeTest : public testing::Test {
 protected:
  void SetUp() override {
    a = JournalScene::create("a", &journal);
    b = JournalScene::create("b", &journal);
    stage.run(a);
    journal.clear();
  }
  Journal journal;  // outlives the stage, which makes the scenes exit
  Stage stage;
  RefPtr<JournalScene> a, b;
};

TEST_F(TransitionFadeTest, HandsOverToTheIncomingSceneAfterItsDuration) {
  stage.director().replaceScene(TransitionFade::create(0.5f, b));
  stage.frame();  // the transition takes over
  EXPECT_EQ(journal, (Journal{"a.exiting", "b.enter"}));
  EXPECT_FALSE(b->isVisible()) << "the first half shows the outgoing scene";
  EXPECT_FALSE(stage.director().getTouchDispatcher()->isDispatchEvents());

  stage.frames(15);
  EXPECT_TRUE(b->isVisible());
  EXPECT_FALSE(a->isVisible());
  // This makes 29 frames of the fade, one short of its end, so the transition must still be the
  // running scene.
  stage.frames(14);
  EXPECT_NE(stage.director().getRunningScene(), b.get());
  journal.clear();
  stage.frame();
  EXPECT_EQ(journal, (Journal{"a.exit", "b.entered", "a.cleanup"}));
  EXPECT_EQ(stage.director().getRunningScene(), b.get());
  EXPECT_TRUE(stage.director().getTouchDispatcher()->isDispatchEvents());
  EXPECT_EQ(stage.director().sceneCount(), 1u);
  stage.advance(1);
  EXPECT_EQ(journal.size(), 3u) << "nothing enters or exits twice";
}

TEST_F(TransitionFadeTest, IncomingSceneMayReplaceItselfWhenTheFadeIsOver) {
  // The request comes from inside the handover. It waits for the next frame, so b is still the
  // running scene right after the fade.
  b->whenEntered = [&] { stage.director().replaceScene(JournalScene::create("c", &journal)); };
  stage.director().replaceScene(TransitionFade::create(0.5f, b));
  stage.frame();  // the transition takes over
  stage.advance(0.5);
  EXPECT_EQ(stage.director().getRunningScene(), b.get());
  stage.frame();
  EXPECT_EQ(journal, (Journal{"a.exiting", "b.enter", "a.exit", "b.entered", "a.cleanup",
                              "b.exiting", "b.exit", "b.cleanup", "c.enter", "c.entered"}));
}

TEST_F(TransitionFadeTest, PushedTransitionLeavesTheCoveredSceneWithoutCleanup) {
  stage.director().pushScene(TransitionFade::create(0.2f, b));
  stage.advance(1);
  // There is no "a.cleanup" here: a stays on the stack under the pushed scene and enters again
  // after the pop.
  EXPECT_EQ(journal, (Journal{"a.exiting", "b.enter", "a.exit", "b.entered"}));
  EXPECT_EQ(stage.director().sceneCount(), 2u);
  journal.clear();
  stage.director().popScene();
  stage.frame();
  EXPECT_EQ(journal, (Journal{"b.exiting", "b.exit", "b.cleanup", "a.enter", "a.entered"}));
  EXPECT_TRUE(a->isVisible());
}

TEST_F(TransitionFadeTest, InterruptedTransitionTakesTheIncomingSceneOut) {
  stage.director().replaceScene(TransitionFade::create(0.5f, b));
  // One frame for the takeover and nine of the fade, so the cut comes in the first half.
  stage.frames(10);
  auto* c = JournalScene::create("c", &journal);
  stage.director().replaceScene(c);
  journal.clear();
  stage.frame();
  // For a only the exit is left, since "a.exiting" came when the transition began. b has entered
  // without its "b.entered" and must still get both exit calls and its cleanup.
  EXPECT_EQ(journal, (Journal{"a.exit", "b.exiting", "b.exit", "a.cleanup", "b.cleanup", "c.enter",
                              "c.entered"}));
  EXPECT_FALSE(b->isRunning());
  // The transition switched touch dispatch off, so being interrupted must switch it on again.
  EXPECT_TRUE(stage.director().getTouchDispatcher()->isDispatchEvents());
}

TEST_F(TransitionFadeTest, RefusesAMissingOrRunningScene) {
  mibbo::testing::RecordedAssertions assertions;  // the running scene is a programmer's error
  EXPECT_EQ(TransitionFade::create(0.5f, nullptr), nullptr);
  EXPECT_EQ(TransitionFade::create(0.5f, a), nullptr);
}

Scene* filledScene(Color4B color) {
  Scene* scene = Scene::create();
  scene->addChild(LayerColor::create(color));
  return scene;
}

TEST(TransitionFadeDrawTest, FadesThroughBlack) {
  RenderStage stage;
  if (!stage.isReady()) GTEST_SKIP() << "no GL context";
  stage.run(filledScene({255, 0, 0, 255}));
  stage.director().replaceScene(TransitionFade::create(0.5f, filledScene({0, 0, 255, 255})));
  auto centre = [&] { return stage.capture().pixel(512, 384); };
  stage.frame();  // the transition takes over; its fade runs from the next frame on
  EXPECT_EQ(centre(), (Color4B{255, 0, 0, 255})) << "the fade starts from the outgoing scene";
  stage.frames(7);  // 7 of the 15 frames to black
  Color4B dim = centre();
  // After 7 of 15 steps, 8/15 of the red is left: 255 * 8 / 15 = 136, with 3 allowed for rounding.
  EXPECT_NEAR(dim.r, 255 * 8 / 15, 3);
  EXPECT_EQ(dim.b, 0);
  stage.frames(8);
  EXPECT_EQ(centre(), (Color4B{0, 0, 0, 255}));
  stage.frames(8);  // 8 of the 15 frames back
  dim = centre();
  EXPECT_EQ(dim.r, 0);
  // Now 8 of the 15 steps back are done, which gives the same 136 in blue.
  EXPECT_NEAR(dim.b, 255 * 8 / 15, 3);
  stage.frames(7);
  EXPECT_EQ(centre(), (Color4B{0, 0, 255, 255}));
  // The cast gives a null pointer when the running scene is no transition, so the handover is
  // complete after 7 + 8 + 8 + 7 = 30 frames.
  EXPECT_EQ(dynamic_cast<TransitionScene*>(stage.director().getRunningScene()), nullptr);
}

}  // namespace
}  // namespace engine
