/*
 * Plays the treatment room's part so the card can be shown alone: init() starts the clock, and the
 * end of the enter transition stops it and opens the card.
 */
#include "scenes/Complete/CompleteScene.h"

#include <algorithm>

#include "app/SceneRegistry.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "platform/QVUtils.h"
#include "scenes/Complete/Complete.h"
#include "scenes/Middle/Middle.h"

MIBBO_REGISTER_SCENE(CompleteScene, "complete");

engine::Scene* CompleteScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (CompleteScene* layer = create()) scene->addChild(layer);
  return scene;
}

bool CompleteScene::init() {
  if (!QVLayer::init()) return false;
  addChild(engine::LayerColor::create({214, 236, 228, 255}));
  start_ = QVUtils::millisecond();
  return true;
}

void CompleteScene::onEnterTransitionDidFinish() {
  QVLayer::onEnterTransitionDidFinish();
  Middle::showCurtainAfter(this);
  // Fixed before show(), which reads the time and the percentage through the CompleteRoom getters.
  elapsed_ = QVUtils::millisecond() - start_;
  Complete::show(this);
}

float CompleteScene::getClockPercentage() const {
  // 50 s used gives 75; beyond 200 s the value turns negative and is clamped to 0.
  double left = 100.0 * static_cast<double>(kClockMilliseconds - elapsed_) / kClockMilliseconds;
  return static_cast<float>(std::clamp(left, 0.0, 100.0));
}
