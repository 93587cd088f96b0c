#include "app/SceneLoader.h"

#include <utility>

#include "engine/base/RefPtr.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace {

constexpr const char* kWaitKey = "SceneLoader.handOver";

struct Waiting {
  engine::RefPtr<engine::Scene> scene;
  std::function<void()> then;
  int framesLeft = 0;
};

Waiting& waiting() {
  static Waiting state;
  return state;
}

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

}  // namespace

engine::Scene* SceneLoader::build(const Factory& factory) {
  engine::TextureCache& textures = engine::TextureCache::instance();
  const bool deferring = textures.isDeferringDecoding();
  textures.setDeferredDecoding(true);
  engine::Scene* scene = factory ? factory() : nullptr;
  textures.setDeferredDecoding(deferring);
  return scene;
}

void SceneLoader::replaceWhenLoaded(engine::Scene* scene, std::function<void()> then) {
  if (!scene) return;
  waiting() = {scene, std::move(then), kHandOverFrames};
  if (engine::TextureCache::instance().pendingAsyncLoads() == 0) {
    handOver();
    return;
  }
  scheduler()->schedule(&waiting(), kWaitKey, [](float) {
    if (--waiting().framesLeft <= 0) handOver();
  }, 0);
}

bool SceneLoader::isWaiting() { return waiting().scene != nullptr; }

void SceneLoader::handOver() {
  scheduler()->unschedule(&waiting(), kWaitKey);
  Waiting ready = std::move(waiting());
  waiting() = {};
  engine::TextureCache& textures = engine::TextureCache::instance();
  textures.processAsyncResults();  // what the worker finished, then the rest at once
  textures.finishDeferredLoads();
  engine::Director::getInstance()->replaceScene(ready.scene.get());
  if (ready.then) ready.then();
}
