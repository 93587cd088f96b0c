/*
 * Spreads the work of a new scene over frames with two scheduler callbacks, each with its own
 * shared state. build() runs the factory and leaves the queued steps in building(), which
 * runNextStep drains; replaceWhenLoaded() puts the scene in waiting(), where waitAFrame counts
 * down until handOver shows it. The countdown can run out while steps remain, and the hand-over
 * then waits for the queue to empty. readAhead() fills the skeleton cache beforehand and keeps its
 * data alive until that hand-over.
 */
#include "app/SceneLoader.h"

#include <algorithm>
#include <deque>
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
constexpr const char* kStepKey = "SceneLoader.buildStep";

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

// The scene whose build has steps left (held until they ran), and whether a build or step runs.
struct Building {
  engine::RefPtr<engine::Scene> scene;
  std::deque<std::function<void()>> steps;
  bool underWay = false;
};

Building& building() {
  static Building state;
  return state;
}

// Runs part of a build with pictures deferred and further steps queued.
template <typename Part>
void asBuild(Part&& part) {
  engine::TextureCache& textures = engine::TextureCache::instance();
  // Both old values are put back afterwards, so a part that runs inside another leaves the outer
  // one still deferring and still queueing.
  const bool deferring = textures.isDeferringDecoding();
  const bool underWay = building().underWay;
  textures.setDeferredDecoding(true);
  building().underWay = true;
  part();
  building().underWay = underWay;
  textures.setDeferredDecoding(deferring);
}

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

std::map<std::string, std::function<SceneLoader::Skeletons()>>& readAheads() {
  // A table local to the function exists from its first use, so scenes can register from static
  // initialisers in whatever order their files are initialised.
  static std::map<std::string, std::function<SceneLoader::Skeletons()>> table;
  return table;
}

std::vector<engine::RefPtr<QVSkeletonData>>& heldSkeletons() {
  static std::vector<engine::RefPtr<QVSkeletonData>> held;
  return held;
}

}  // namespace

engine::Scene* SceneLoader::build(const Factory& factory) {
  // There is one queue and one held scene. Without this, the assignment below could let go of the
  // earlier scene while its steps still wait to run on it.
  finishBuildSteps();  // an earlier scene's first
  engine::Scene* scene = nullptr;
  asBuild([&] { scene = factory ? factory() : nullptr; });
  if (building().steps.empty()) return scene;
  building().scene = scene;
  scheduler()->schedule(&building(), kStepKey, [](float) { runNextStep(); }, 0);
  return scene;
}

void SceneLoader::buildStep(std::function<void()> step) {
  if (!step) return;
  if (building().underWay) building().steps.push_back(std::move(step));
  else step();
}

std::size_t SceneLoader::pendingBuildSteps() { return building().steps.size(); }

void SceneLoader::runNextStep() {
  if (!building().steps.empty()) {
    // The step leaves the queue before it runs, because it may itself call buildStep, which
    // appends to the same queue. Such a further step runs after the ones already waiting.
    std::function<void()> step = std::move(building().steps.front());
    building().steps.pop_front();
    asBuild(step);
  }
  if (!building().steps.empty()) return;
  scheduler()->unschedule(&building(), kStepKey);
  building().scene.reset();
}

void SceneLoader::finishBuildSteps() {
  while (!building().steps.empty()) runNextStep();
}

void SceneLoader::replaceWhenLoaded(engine::Scene* scene, std::function<void()> then, float fadeSeconds) {
  if (!scene) return;
  // A call made while another scene waits takes its place: the earlier scene is let go, its `then`
  // is not called, and the count starts again at 12.
  waiting() = {scene, std::move(then), fadeSeconds, kHandOverFrames};
  if (engine::TextureCache::instance().pendingDeferredLoads() == 0 && building().steps.empty()) {
    handOver();
    return;
  }
  scheduler()->schedule(&waiting(), kWaitKey, [](float) { waitAFrame(); }, 0);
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
          // The held reference is taken only if the cache has the data by now; a file that could
          // not be read adds nothing.
          if (QVSkeletonData* read = QVSkeletonDataCache::getInstance().getSkeletonData(file))
            heldSkeletons().emplace_back(read);
        });
  }
}

// While more pictures are left than frames, a frame takes one off the worker, so the hand-over
// finds little or nothing left to decode however far behind the worker is.
void SceneLoader::waitAFrame() {
  engine::TextureCache& textures = engine::TextureCache::instance();
  // With 12 frames and 14 pictures, and a worker that finishes none, each of the 12 frames takes
  // one and handOver is left with 2. Once the count is at or below 0 and steps are still running,
  // the limit stays at 1, so a frame takes a picture whenever one is pending.
  if (textures.pendingDeferredLoads() >= static_cast<std::size_t>(std::max(waiting().framesLeft, 1)))
    textures.finishLastDeferredLoad();
  if (--waiting().framesLeft <= 0 && building().steps.empty()) handOver();
}

void SceneLoader::handOver() {
  scheduler()->unschedule(&waiting(), kWaitKey);
  // The state is moved out and emptied before the scene is shown, so `then` may call
  // replaceWhenLoaded for a next scene without it being wiped here. `ready` keeps this scene alive
  // until the function returns.
  Waiting ready = std::move(waiting());
  waiting() = {};
  finishBuildSteps();
  engine::TextureCache& textures = engine::TextureCache::instance();
  textures.processAsyncResults();  // what the worker finished, then the rest at once
  textures.finishDeferredLoads();
  QVUtils::showScene(ready.scene.get(), ready.fadeSeconds);
  heldSkeletons().clear();  // the scene's nodes hold what they use
  if (ready.then) ready.then();
}
