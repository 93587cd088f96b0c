#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// The first screen: shown for at least 3000 ms from its creation, however long the title scene
// takes to build (it is built once the splash has finished entering).
class Splash : public engine::Layer {
 public:
  static constexpr std::int64_t kMinimumMilliseconds = 3000;
  static constexpr int kActionSplashDone = 14;  // told to the shell when the title takes over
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
  std::int64_t createdAt_ = 0;
  engine::RefPtr<engine::Scene> nextScene_;
};
