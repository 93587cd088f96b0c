/*
 * Keeps the splash on screen while the next scene is built, then swaps the two. The clock starts
 * in init, the build starts only after the entering transition ends, and nextScene_ holds the
 * result until the handover. A factory set beforehand skips the read-ahead and its delay.
 */
#include "app/Splash.h"

#include "app/SceneLoader.h"
#include "app/SceneRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/QVUtils.h"

namespace {
Splash::SceneFactory& nextSceneFactory() {
  static Splash::SceneFactory factory;
  return factory;
}
}  // namespace

engine::Scene* Splash::titleScene() { return SceneRegistry::createScene("title"); }

void Splash::setNextSceneFactory(SceneFactory factory) { nextSceneFactory() = std::move(factory); }

engine::Scene* Splash::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (Splash* layer = create()) scene->addChild(layer);  // a failed splash leaves the scene empty
  return scene;
}

bool Splash::init() {
  if (!engine::Layer::init()) return false;
  createdAt_ = QVUtils::millisecond();
  return true;
}

void Splash::onEnterTransitionDidFinish() {
  engine::Layer::onEnterTransitionDidFinish();
  if (nextSceneFactory()) {
    buildNextScene();
    return;
  }
  SceneLoader::readAhead("title");
  scheduleOnce("buildNextScene", [this](float) { buildNextScene(); }, kReadAheadSeconds);
}

void Splash::buildNextScene() {
  nextScene_ = SceneLoader::build(nextSceneFactory() ? nextSceneFactory() : SceneLoader::Factory(titleScene));
  // A build that ends 1800 ms after creation leaves 3000 - 1800 = 1200, so the timer runs 1.2 s;
  // from 3000 ms on, the switch happens at once.
  std::int64_t remaining = createdAt_ + kMinimumMilliseconds - QVUtils::millisecond();
  if (remaining > 0) {
    scheduleOnce("onGotoNextSceneTimer", [this](float dt) { onGotoNextSceneTimer(dt); },
                 static_cast<float>(remaining) / 1000);
  } else {
    onGotoNextSceneTimer(0);
  }
}

void Splash::onGotoNextSceneTimer(float) {
  // With no scene held, nothing is replaced.
  if (!nextScene_) return;
  SceneLoader::replaceWhenLoaded(nextScene_.get(), [] { QVUtils::callaction_void(kActionSplashDone, ""); });
  nextScene_.reset();
}
