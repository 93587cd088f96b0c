#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace engine {

class ActionManager;
class FrameRenderer;
class KeypadDispatcher;
class Scene;
class Scheduler;
class TouchDispatcher;
class View;

// Runs the scenes, one frame at a time. Process-wide: getInstance() creates it on first use,
// destroyInstance() takes it down (scenes exited and released, callbacks and actions dropped).
//
// A frame (mainLoop): the delta since the previous frame is read from the Clock; unless paused,
// the scheduler runs (the action manager first, then the per-frame updates, then the timed
// callbacks); then a pending scene change is applied; then the running scene is drawn through the
// frame renderer, if any; last, the autorelease pool is drained.
//
// Scene changes (runWithScene, replaceScene, pushScene, popScene) only record the next scene; it
// takes over in the next frame, after the scheduler ran. The outgoing scene then gets
// onExitTransitionDidStart and onExit (and cleanup when it was replaced or popped, not when it
// was pushed), and after that the incoming scene gets onEnter and onEnterTransitionDidFinish.
// A transition scene changes this: the outgoing scene leaves, and the incoming one enters, through
// the transition (see TransitionScene).
class Director {
 public:
  static Director* getInstance();
  static Director* existingInstance();  // null when there is none; never creates it
  static void destroyInstance();

  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  // Scenes.
  void runWithScene(Scene* scene);  // the first scene; starts the animation
  void replaceScene(Scene* scene);
  void pushScene(Scene* scene);  // the running scene waits on the stack, without cleanup
  void popScene();               // back to the scene below; ends the director when none is left
  void popToRootScene();
  Scene* getRunningScene() const { return running_.get(); }
  Scene* getNextScene() const { return next_.get(); }
  std::size_t sceneCount() const { return stack_.size(); }
  // Whether the scene that the next change takes over from will be cleaned up (replace, pop).
  bool isSendCleanupToScene() const { return cleanupOutgoing_; }
  // Called once each scene change is done (the arriving scene entered, the one that left is
  // gone), before the texture cache lets go of the pictures only that one showed: where a game's
  // own caches let go of what no node holds any more.
  void setAfterSceneChange(std::function<void()> hook) { afterSceneChange_ = std::move(hook); }
  // At the next frame: exits and releases every scene and stops; the host then quits.
  void end();
  bool hasEnded() const { return ended_; }

  // Time.
  void mainLoop();
  void pause();   // the scheduler (and so every callback and action) stops; drawing goes on
  void resume();  // time spent paused does not count: the next delta starts now
  bool isPaused() const { return paused_; }
  void stopAnimation();   // mainLoop does nothing until startAnimation
  void startAnimation();  // the next delta starts now
  bool isAnimating() const { return animating_; }
  void setAnimationInterval(double seconds);
  double getAnimationInterval() const { return animationInterval_; }
  float getDeltaTime() const { return deltaTime_; }
  std::uint64_t getTotalFrames() const { return totalFrames_; }

  // Screen, in design units.
  View* getView() const { return view_.get(); }
  Size getWinSize() const;
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;

  // Services.
  Scheduler* getScheduler() const { return scheduler_.get(); }
  ActionManager* getActionManager() const { return actionManager_.get(); }
  TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_.get(); }
  KeypadDispatcher* getKeypadDispatcher() const { return keypadDispatcher_.get(); }
  void setFrameRenderer(FrameRenderer* renderer) { frameRenderer_ = renderer; }  // not owned
  FrameRenderer* getFrameRenderer() const { return frameRenderer_; }
  void drawScene();  // draws the running scene as it stands, no time passing (mainLoop draws too)

  // The device keys, for the keypad-enabled layers of the running scene.
  void keyBackClicked();
  void keyMenuClicked();

 private:
  Director();
  ~Director();
  void shutDown();
  void setNextScene();
  void exitRunningScene(bool cleanup);
  void cleanUpCoveredScenes(std::size_t first, const Scene* leaving);
  void purge();
  void computeDeltaTime();
  void restartDeltaTime();
  void deliverTextureLoads();

  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actionManager_;
  std::unique_ptr<TouchDispatcher> touchDispatcher_;
  std::unique_ptr<KeypadDispatcher> keypadDispatcher_;
  std::unique_ptr<View> view_;
  FrameRenderer* frameRenderer_ = nullptr;

  std::vector<RefPtr<Scene>> stack_;  // the last is the running (or next) scene
  RefPtr<Scene> running_;
  RefPtr<Scene> next_;
  bool cleanupOutgoing_ = false;
  std::function<void()> afterSceneChange_;

  bool animating_ = false;
  bool paused_ = false;
  bool purgePending_ = false;
  bool ended_ = false;
  std::int64_t lastFrameMicroseconds_ = 0;
  double animationInterval_ = 1.0 / 60;
  float deltaTime_ = 0;
  std::uint64_t totalFrames_ = 0;
};

}  // namespace engine
