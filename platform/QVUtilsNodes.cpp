// Node geometry and scene switching.

#include "platform/QVUtils.h"

#include <cmath>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

// Computes angles between points, re-anchors nodes, checks visibility up the parent chain and
// switches scenes. The functions are independent of each other and keep no state.
float QVUtils::twoPointRadianNormal(engine::Vec2 a, engine::Vec2 b) {
  if (a == b) return engine::kPi;
  float angle = std::atan2(a.y - b.y, a.x - b.x);
  // atan2 answers from -pi to pi; a straight below b gives -pi/2, which becomes 3pi/2.
  return angle < 0 ? angle + 2 * engine::kPi : angle;
}

void QVUtils::setNodeAnchorPoint(engine::Node* node, engine::Vec2 anchor) {
  engine::Vec2 old = node->getAnchorPoint();
  engine::Size size = node->getContentSize();
  engine::Vec2 position = node->getPosition();
  // A node 100 wide at scale 2 whose anchor x goes from 0 to 0.5 moves by 100.
  position.x += (anchor.x - old.x) * size.width * node->getScaleX();
  position.y += (anchor.y - old.y) * size.height * node->getScaleY();
  node->setPosition(position);
  node->setAnchorPoint(anchor);
}

bool QVUtils::isVisibleInParent(const engine::Node* node) {
  for (; node; node = node->getParent())
    if (!node->isVisible()) return false;
  // Reached past the topmost ancestor, and at once for a null node.
  return true;
}

void QVUtils::showScene(engine::Scene* scene, float seconds) {
  engine::Director* director = engine::Director::getInstance();
  engine::Scene* next = seconds != 0 ? engine::TransitionFade::create(seconds, scene) : scene;
  // The first scene has nothing to replace, so it is started instead.
  if (director->getRunningScene()) {
    director->replaceScene(next);
  } else {
    director->runWithScene(next);
  }
}
