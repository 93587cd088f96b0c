/*
 * Drives the Director through a Stage one frame at a time and compares the order in which scenes
 * enter, exit and clean up, as written to a Journal, with the expected list. Scene changes are
 * requests: the running scene stays until the next frame() carries them out, so the tests look at
 * the state before and after that call. The later tests count scheduler ticks and summed deltas to
 * show which time reaches a scene while the director is stopped or paused. The journal is declared
 * before the stage because scenes still write to it as the stage is destroyed.
 */
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"
#include "support/scene/JournalScene.h"

namespace engine {
namespace {

using mibbo::testing::Journal;
using mibbo::testing::JournalScene;

TEST(DirectorSceneTest, ReplaceTakesEffectNextFrameOutgoingExitsBeforeIncomingEnters) {
  Journal journal;  // outlives the stage, which makes the scenes exit
  Stage stage;
  stage.run(JournalScene::create("a", &journal));
  EXPECT_EQ(journal, (Journal{"a.enter", "a.entered"}));

  // Clearing drops the entries of the first scene's start, so the next comparison covers the
  // replacement alone.
  journal.clear();
  auto* b = JournalScene::create("b", &journal);
  stage.director().replaceScene(b);
  EXPECT_TRUE(journal.empty()) << "a scene change waits for the next frame";
  EXPECT_NE(stage.director().getRunningScene(), b);
  stage.frame();
  EXPECT_EQ(journal, (Journal{"a.exiting", "a.exit", "a.cleanup", "b.enter", "b.entered"}));
  EXPECT_EQ(stage.director().getRunningScene(), b);
}

TEST(DirectorSceneTest, AfterSceneChangeRunsOnceTheArrivingSceneHasEnteredAndTheLeftOneIsGone) {
  Journal journal;
  Stage stage;
  stage.run(JournalScene::create("a", &journal));
  stage.director().setAfterSceneChange([&] { journal.push_back("changed"); });
  journal.clear();
  stage.director().replaceScene(JournalScene::create("b", &journal));
  stage.frame();
  // The callback captures the local journal by reference, so it is taken off the director before
  // the test returns.
  stage.director().setAfterSceneChange(nullptr);
  EXPECT_EQ(journal, (Journal{"a.exiting", "a.exit", "a.cleanup", "b.enter", "b.entered", "changed"}));
}

TEST(DirectorSceneTest, ASceneMayReplaceItselfOnceItHasEntered) {
  Journal journal;
  Stage stage;
  stage.run(JournalScene::create("a", &journal));
  auto* middle = JournalScene::create("middle", &journal);
  // The request is made while the first frame is still bringing middle in, and it is carried out
  // by the second frame. Hence the two frame() calls, and a full enter and exit for middle rather
  // than a skipped scene.
  middle->whenEntered = [&] { stage.director().replaceScene(JournalScene::create("c", &journal)); };
  stage.director().replaceScene(middle);
  stage.frame();
  stage.frame();
  EXPECT_EQ(journal, (Journal{"a.enter", "a.entered", "a.exiting", "a.exit", "a.cleanup", "middle.enter",
                              "middle.entered", "middle.exiting", "middle.exit", "middle.cleanup",
                              "c.enter", "c.entered"}));
}

TEST(DirectorSceneTest, PushKeepsTheCoveredSceneWithoutCleanupAndPopRestoresIt) {
  Journal journal;  // outlives the stage, which makes the scenes exit
  Stage stage;
  // The reference keeps the scene valid for the pointer comparison at the end, whatever the
  // director does with its own.
  RefPtr<JournalScene> a = JournalScene::create("a", &journal);
  stage.run(a);
  journal.clear();

  stage.director().pushScene(JournalScene::create("b", &journal));
  stage.frame();
  // No "a.cleanup" here: a covered scene exits but keeps its state, which is why popping can
  // simply enter it again. The popped scene does get its cleanup.
  EXPECT_EQ(journal, (Journal{"a.exiting", "a.exit", "b.enter", "b.entered"}));
  EXPECT_EQ(stage.director().sceneCount(), 2u);

  journal.clear();
  stage.director().popScene();
  stage.frame();
  EXPECT_EQ(journal, (Journal{"b.exiting", "b.exit", "b.cleanup", "a.enter", "a.entered"}));
  EXPECT_EQ(stage.director().getRunningScene(), a.get());
}

TEST(DirectorSceneTest, PoppingTheLastSceneEndsTheDirector) {
  Journal journal;  // outlives the stage, which makes the scenes exit
  Stage stage;
  stage.run(JournalScene::create("a", &journal));
  journal.clear();
  stage.director().popScene();
  stage.frame();
  EXPECT_EQ(journal, (Journal{"a.exiting", "a.exit", "a.cleanup"}));
  EXPECT_TRUE(stage.director().hasEnded());
  EXPECT_EQ(stage.director().getRunningScene(), nullptr);
}

TEST(DirectorSceneTest, TwoReplacementsInOneFrameRunOnlyTheLast) {
  Journal journal;  // outlives the stage, which makes the scenes exit
  Stage stage;
  stage.run(JournalScene::create("a", &journal));
  journal.clear();
  stage.director().replaceScene(JournalScene::create("b", &journal));
  // The second request overrides the first before any frame runs, so b leaves no entry at all, not
  // even a cleanup.
  stage.director().replaceScene(JournalScene::create("c", &journal));
  stage.frame();
  EXPECT_EQ(journal, (Journal{"a.exiting", "a.exit", "a.cleanup", "c.enter", "c.entered"}));
  EXPECT_EQ(stage.director().sceneCount(), 1u);
}

TEST(DirectorSceneTest, PopToRootCleansUpTheCoveredScenes) {
  Journal journal;
  Stage stage;
  RefPtr<JournalScene> root = JournalScene::create("root", &journal);
  stage.run(root);
  stage.director().pushScene(JournalScene::create("b", &journal));
  stage.frame();
  stage.director().pushScene(JournalScene::create("c", &journal));
  stage.frame();
  journal.clear();
  stage.director().popToRootScene();
  // The covered b is cleaned up at once, without an exit, since it already exited when c was
  // pushed over it. The running c has to wait for the frame, and only then does root enter again.
  EXPECT_EQ(journal, (Journal{"b.cleanup"}));
  stage.frame();
  EXPECT_EQ(journal, (Journal{"b.cleanup", "c.exiting", "c.exit", "c.cleanup", "root.enter",
                              "root.entered"}));
  EXPECT_EQ(stage.director().sceneCount(), 1u);
}

TEST(DirectorSceneTest, EndExitsTheRunningSceneAndCleansUpCoveredOnes) {
  Journal journal;
  Stage stage;
  stage.run(JournalScene::create("a", &journal));
  stage.director().pushScene(JournalScene::create("b", &journal));
  stage.frame();
  journal.clear();
  stage.director().end();
  EXPECT_FALSE(stage.director().hasEnded());
  stage.frame();
  // The running b goes through exit and cleanup, while a needs only the cleanup because it exited
  // when it was covered.
  EXPECT_EQ(journal, (Journal{"b.exiting", "b.exit", "b.cleanup", "a.cleanup"}));
  EXPECT_TRUE(stage.director().hasEnded());
  EXPECT_FALSE(stage.director().isAnimating());
}

TEST(DirectorTimeTest, StoppedAnimationRunsNoFrames) {
  Stage stage;
  RefPtr<Scene> scene = Scene::create();
  stage.run(scene);
  int ticks = 0;
  scene->schedule("tick", [&](float) { ++ticks; });
  stage.director().stopAnimation();
  stage.advance(1);
  EXPECT_EQ(ticks, 0);
  stage.director().startAnimation();
  stage.frame();
  EXPECT_EQ(ticks, 1);
  // The delta is one frame, 1/60, not 1 + 1/60: starting again must reset the clock, or the scene
  // would jump by the stopped second.
  EXPECT_NEAR(stage.director().getDeltaTime(), 1 / 60.0, 1e-6) << "the stopped second does not count";
}

TEST(DirectorTimeTest, PauseStopsTheSchedulerAndResumeDoesNotCountThePause) {
  Stage stage;
  RefPtr<Scene> scene = Scene::create();
  stage.run(scene);
  double seen = 0;
  scene->schedule("tick", [&](float dt) { seen += dt; });
  stage.advance(0.5);
  stage.director().pause();
  stage.advance(2);
  // Still 0.5 after two more seconds, so the paused time adds nothing. The final sum is 0.5 + 0.5
  // = 1.0, where counting the pause would give 3.0.
  EXPECT_NEAR(seen, 0.5, 1e-5);
  stage.director().resume();
  stage.advance(0.5);
  EXPECT_NEAR(seen, 1.0, 1e-5);
}

TEST(DirectorTimeTest, DestroyInstanceExitsTheRunningScene) {
  Journal journal;
  {
    // The inner scope destroys the stage, and the director with it, while the journal is still
    // there to read.
    Stage stage;
    stage.run(JournalScene::create("a", &journal));
  }
  EXPECT_EQ(journal, (Journal{"a.enter", "a.entered", "a.exiting", "a.exit", "a.cleanup"}));
  EXPECT_EQ(Director::existingInstance(), nullptr);
}

}  // namespace
}  // namespace engine
