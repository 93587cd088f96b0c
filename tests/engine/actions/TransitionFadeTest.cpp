/*
 * Checks the order in which two scenes are told to enter, leave and clean up while a fade leads
 * from one to the other. Scenes that write each callback into a shared journal stand in for real
 * ones, and the tests compare that journal after a given number of frames. Covered are a replaced
 * scene, a pushed one, a fade cut off by a third scene, and refused arguments.
 */
#include "engine/actions/TransitionFade.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/testing/Stage.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

class JournalScene : public Scene {
 public:
  static JournalScene* create(std::string name, Journal* journal) {
    auto* scene = createAutoreleased<JournalScene>();
    scene->name_ = std::move(name);
    scene->journal_ = journal;
    return scene;
  }
  // The note is written before the base class runs, so the journal shows the order in which scenes
  // were called even if the base calls further ones.
  void onEnter() override { note("enter"); Scene::onEnter(); }
  void onEnterTransitionDidFinish() override { note("entered"); Scene::onEnterTransitionDidFinish(); }
  void onExitTransitionDidStart() override { note("exiting"); Scene::onExitTransitionDidStart(); }
  void onExit() override { note("exit"); Scene::onExit(); }
  void cleanup() override { note("cleanup"); Scene::cleanup(); }

 private:
  void note(const char* what) { journal_->push_back(name_ + "." + what); }
  std::string name_;
  Journal* journal_ = nullptr;
};

class TransitionFadeTest : public testing::Test {
 protected:
  void SetUp() override {
    a = JournalScene::create("a", &journal);
    b = JournalScene::create("b", &journal);
    stage.run(a);
    // Drops the entries made when "a" entered, so each test starts with an empty journal.
    journal.clear();
  }
  Journal journal;  // outlives the stage, which makes the scenes exit
  Stage stage;
  // Holding references keeps both scenes alive after the director lets go of them, so they can
  // still be questioned.
  RefPtr<JournalScene> a, b;
};

TEST_F(TransitionFadeTest, HandsOverAfterItsDurationInTheClassicOrder) {
  stage.director().replaceScene(TransitionFade::create(0.5f, b));
  stage.frame();  // the transition takes over
  EXPECT_EQ(journal, (Journal{"a.exiting", "b.enter"}));
  EXPECT_FALSE(b->isVisible()) << "the first half shows the outgoing scene";
  EXPECT_FALSE(stage.director().getTouchDispatcher()->isDispatchEvents());

  // Half a second is 30 frames, counted after the one that takes over. Frame 15 swaps the visible
  // scene, frame 29 still belongs to the transition and frame 30 hands over.
  stage.frames(15);
  EXPECT_TRUE(b->isVisible());
  EXPECT_FALSE(a->isVisible());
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

TEST_F(TransitionFadeTest, PushedTransitionLeavesTheCoveredSceneWithoutCleanup) {
  stage.director().pushScene(TransitionFade::create(0.2f, b));
  stage.advance(1);
  // There is no "a.cleanup", because "a" stays on the stack under "b" and is entered again by the
  // pop.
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
  // Ten of 30 frames: "b" is not visible yet but has already entered, so it must be taken out too.
  stage.frames(10);
  auto* c = JournalScene::create("c", &journal);
  stage.director().replaceScene(c);
  journal.clear();
  stage.frame();
  EXPECT_EQ(journal, (Journal{"a.exit", "b.exiting", "b.exit", "a.cleanup", "b.cleanup", "c.enter",
                              "c.entered"}));
  EXPECT_FALSE(b->isRunning());
  // Touches are off during a fade; left off after an interruption, they would never reach the next
  // scene.
  EXPECT_TRUE(stage.director().getTouchDispatcher()->isDispatchEvents());
}

TEST_F(TransitionFadeTest, RefusesAMissingOrRunningScene) {
  EXPECT_EQ(TransitionFade::create(0.5f, nullptr), nullptr);
  EXPECT_EQ(TransitionFade::create(0.5f, a), nullptr);
}

}  // namespace
}  // namespace engine
