#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/scene/Application.h"

namespace engine {
class Node;
class RenderTexture;
class Scene;
}  // namespace engine

class SessionTimer;

// Visible height / 768, written once at launch; every screen scales its root layout by it.
extern float TO_SCALE_HEIGHT;

// A small child's fingertip in design units: the least width and height over which any node takes
// a tap (set at launch, QVBase::setMinimumTouchSize) and any target a tool must reach.
constexpr float kFingertip = 60;

// Places a screen's root layout: scaled by TO_SCALE_HEIGHT, anchored at its centre (counted for
// positioning) and standing at the window centre.
void placeAsScreenRoot(engine::Node* root);

// The game's application: the launch sequence, the trip to the background (the treatment room
// is frozen behind the pause scene) and back, and the release of the game's singletons (registered with the engine runtime, run when
// the application is destroyed or the runtime shuts down).
class AppDelegate : public engine::Application {
 public:
  static constexpr int kTreatTag = 100;  // the treatment room's scene and its main layer
  static constexpr int kPauseTag = 101;
  static constexpr std::int64_t kResumeAfterMilliseconds = 30000;
  static constexpr const char* kRuntimeOwner = "game";  // its release with the engine runtime
  using PauseSceneFactory = std::function<engine::Scene*(engine::RenderTexture* still)>;

  AppDelegate();
  ~AppDelegate() override;

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  // Saved state back to the first run's, then the splash again (the game state starts afresh).
  bool startOver() override;

  std::int64_t getBackgroundMoment() const { return backgroundMoment_; }
  SessionTimer* getSessionTimer() const { return sessionTimer_.get(); }
  // The scene pushed over the treatment room; by default a stand-in showing the still image.
  static void setPauseSceneFactory(PauseSceneFactory factory);

 private:
  engine::Scene* firstScene();
  static void installDialogSounds();
  static void releaseGameSingletons();
  void applyLaunchOptions();  // --story and --mode into the game state
  void pushPauseScene(engine::Scene* room);

  std::int64_t backgroundMoment_ = 0;
  engine::RefPtr<SessionTimer> sessionTimer_;
};
