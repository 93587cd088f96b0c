#include "app/SceneLoader.h"

#include <map>
#include <utility>

#include "engine/base/RefPtr.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "framework/skeleton/QVSkeletonDataCache.h"
#include "platform/QVUtils.h"

namespace {

constexpr const char* kWaitKey = "SceneLoader.handOver";

struct Waiting {
  engine::RefPtr<engine::Scene> scene;
  std::function<void()> then;
  float fadeSeconds = 0;
  int framesLeft = 0;
};

Waiting& waiting() {
  static Waiting state;
  return state;
}

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

std::map<std::string, std::function<SceneLoader::Skeletons()>>& readAheads() {
  static std::map<std::string, std::function<SceneLoader::Skeletons()>> table;
  return table;
}

std::vector<engine::RefPtr<QVSkeletonData>>& heldSkeletons() {
  static std::vector<engine::RefPtr<QVSkeletonData>> held;
  return held;
}

}  // namespace

engine::Scene* SceneLoader::build(const Factory& factory) {
  engine::TextureCache& textures = engine::TextureCache::instance();
  const bool deferring = textures.isDeferringDecoding();
  textures.setDeferredDecoding(true);
  engine::Scene* scene = factory ? factory() : nullptr;
  textures.setDeferredDecoding(deferring);
  return scene;
}

void SceneLoader::replaceWhenLoaded(engine::Scene* scene, std::function<void()> then, float fadeSeconds) {
  if (!scene) return;
  waiting() = {scene, std::move(then), fadeSeconds, kHandOverFrames};
  if (engine::TextureCache::instance().pendingDeferredLoads() == 0) {
    handOver();
    return;
  }
  scheduler()->schedule(&waiting(), kWaitKey, [](float) {
    if (--waiting().framesLeft <= 0) handOver();
  }, 0);
}

bool SceneLoader::isWaiting() { return waiting().scene != nullptr; }

void SceneLoader::registerReadAhead(const std::string& scene, std::function<Skeletons()> skeletons) {
  readAheads()[scene] = std::move(skeletons);
}

void SceneLoader::readAhead(const std::string& scene) {
  auto found = readAheads().find(scene);
  if (found == readAheads().end() || !found->second) return;
  for (const auto& [data, atlas] : found->second()) {
    QVSkeletonDataCache::getInstance().addSkeletonDataAsync(
        data, atlas, nullptr, [](const std::string& file, const std::string&, void*) {
          if (QVSkeletonData* read = QVSkeletonDataCache::getInstance().getSkeletonData(file))
            heldSkeletons().emplace_back(read);
        });
  }
}

void SceneLoader::handOver() {
  scheduler()->unschedule(&waiting(), kWaitKey);
  Waiting ready = std::move(waiting());
  waiting() = {};
  engine::TextureCache& textures = engine::TextureCache::instance();
  textures.processAsyncResults();  // what the worker finished, then the rest at once
  textures.finishDeferredLoads();
  QVUtils::showScene(ready.scene.get(), ready.fadeSeconds);
  heldSkeletons().clear();  // the scene's nodes hold what they use
  if (ready.then) ready.then();
}
