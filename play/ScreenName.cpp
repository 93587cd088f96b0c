/*
 * Derives a screen's name from the running scene's first child, which is taken to be its layer.
 * The layer's class decides the name, and in the hall and the treatment a visible card, found by
 * its tag, takes precedence over the layer beneath it.
 */
#include "play/ScreenName.h"

#include "app/Calendar.h"
#include "app/Splash.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "framework/QVSprite.h"
#include "scenes/Cloth/Cloth.h"
#include "scenes/Complete/Complete.h"
#include "scenes/Hall/Hall.h"
#include "scenes/Middle/Middle.h"
#include "scenes/Prepare/Prepare.h"
#include "scenes/Task/Task.h"
#include "scenes/Treat/Treat.h"
#include "scenes/Upgrade/Upgrade.h"
#include "scenes/Welcome/Welcome.h"
#include "tools/base/PBase.h"

namespace mibbo::play {
namespace {

template <class T>
bool is(engine::Node* node) {
  // The cast gives null for a null node, so that answers false; a class derived from T answers
  // true.
  return dynamic_cast<T*>(node) != nullptr;
}

bool hasCard(engine::Node* layer, int tag) {
  engine::Node* card = layer->getChildByTag(tag);
  return card && card->isVisible();
}

std::string layerName(engine::Node* layer) {
  if (is<Splash>(layer)) return "splash";
  if (is<Welcome>(layer)) return "title";
  // The task board is tested first, so it gives the name if both cards are visible.
  if (is<Hall>(layer)) return hasCard(layer, Task::kTag) ? "task board" : hasCard(layer, Prepare::kTag) ? "case card" : "hall";
  if (is<Treat>(layer)) return hasCard(layer, Complete::kTag) ? "completion card" : "treatment";
  if (is<Upgrade>(layer)) return "upgrade";
  if (is<Cloth>(layer)) return "dress-up";
  if (is<Middle>(layer)) return "curtain";
  return "other";
}

}  // namespace

std::string screenName() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return "none";
  // A transition is itself the running scene, so it has to be recognised before its children are
  // looked at.
  if (is<engine::TransitionScene>(scene)) return "transition";
  return scene->getChildrenCount() ? layerName(scene->getChildren()[0]) : "empty";
}

}  // namespace mibbo::play
