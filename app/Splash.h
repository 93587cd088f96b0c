#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// The first screen: shown for at least 3000 ms from its creation, however long the title scene
// takes to build. Once the splash has finished entering, the title's skeletons are read on the
// preloader's worker; a second later the title is built, its pictures decoding in the background.
class Splash : public engine::Layer {
 public:
  static constexpr std::int64_t kMinimumMilliseconds = 3000;
  static constexpr int kActionSplashDone = 14;  // told to the shell when the title takes over
  // The title is built this long after the splash entered, its skeletons read ahead by then (a
  // fixed moment keeps a played run the same whatever the machine's speed).
  static constexpr float kReadAheadSeconds = 1;
  using SceneFactory = std::function<engine::Scene*()>;

  static engine::Scene* scene();
  static Splash* create() { return engine::createAutoreleased<Splash>(); }
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onGotoNextSceneTimer(float dt);

  // What follows the splash; the default is the title scene.
  static void setNextSceneFactory(SceneFactory factory);
  static engine::Scene* titleScene();

 private:
  void buildNextScene();

  std::int64_t createdAt_ = 0;
  engine::RefPtr<engine::Scene> nextScene_;
};
