#pragma once

#include <algorithm>
#include <functional>
#include <typeinfo>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/testing/Stage.h"
#include "framework/QVBase.h"
#include "framework/QVLayer.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"

namespace mibbo::testing {

// The visible nodes under root in the order they are drawn (children below zero first).
inline std::vector<engine::Node*> drawOrder(engine::Node* root) {
  std::vector<engine::Node*> order;
  std::function<void(engine::Node*)> visit = [&](engine::Node* node) {
    if (!node->isVisible()) return;
    const std::vector<engine::Node*>& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) visit(children[i]);
    order.push_back(node);
    for (; i < children.size(); ++i) visit(children[i]);
  };
  visit(root);
  return order;
}

// True when b is drawn after a (so over it where they meet); false when either is not drawn.
inline bool drawnOver(engine::Node* root, engine::Node* b, engine::Node* a) {
  std::vector<engine::Node*> order = drawOrder(root);
  auto at = [&](engine::Node* node) { return std::find(order.begin(), order.end(), node); };
  return at(a) != order.end() && at(b) != order.end() && at(a) < at(b);
}

inline engine::Rect visibleRect() {
  engine::Director* director = engine::Director::getInstance();
  engine::Vec2 origin = director->getVisibleOrigin();
  engine::Size size = director->getVisibleSize();
  return {origin.x, origin.y, size.width, size.height};
}

inline bool coversScreen(QVBase* node) {
  engine::Rect box = node->getContentRectInWorld();
  engine::Rect screen = visibleRect();
  return box.minX() <= screen.minX() && box.minY() <= screen.minY() && box.maxX() >= screen.maxX() &&
         box.maxY() >= screen.maxY();
}

// Whether the node and every parent up to the scene are visible.
inline bool isShown(engine::Node* node) {
  for (; node; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}

// The nodes a player can tap (a click handler, enabled, clickable), drawn above the last screen-wide
// swallowing mask: what lies under a modal mask is meant to be out of reach while it shows.
inline std::vector<QVBase*> tappableOnTop(engine::Node* scene) {
  std::vector<QVBase*> buttons;
  for (engine::Node* node : drawOrder(scene)) {
    QVBase* base = QVBase::convertToQVBase(node);
    if (!base || !base->clickAble || !base->isEnabled()) continue;
    if (base->swallowTouches && !base->hasHandler(QVBase::kClick) && coversScreen(base)) {
      buttons.clear();  // a mask: everything drawn so far lies under it
      continue;
    }
    if (base->hasHandler(QVBase::kClick)) buttons.push_back(base);
  }
  return buttons;
}

inline engine::Vec2 centreOf(QVBase* node) {
  engine::Rect box = node->getContentRectInWorld();
  return {box.midX(), box.midY()};
}

// The touch delegates that hold a touch pressed at the point, in the order it was offered to
// them. The finger then strays beyond the click tolerance before the touch is cancelled, so that
// nothing is clicked (a cancelled touch that has not moved still clicks).
inline std::vector<engine::TouchDelegate*> claimantsAt(engine::Stage& stage, engine::Vec2 point) {
  constexpr int kProbe = 7;
  constexpr float kStray = QVBase::kClickToleranceUnits + 5;
  stage.press(point, kProbe);
  std::vector<engine::TouchDelegate*> claimants =
      engine::Director::getInstance()->getTouchDispatcher()->claimantsOf(kProbe);
  stage.move({point.x + kStray, point.y + kStray}, kProbe);
  stage.cancel(kProbe);
  return claimants;
}

// The first column or row of the image in which every pixel is pure black, as "column 12" or
// "row 3"; empty when there is none.
inline std::string blackLine(const engine::Image& image) {
  auto black = [&](int x, int y) {
    engine::Color4B p = image.pixel(x, y);
    return p.r == 0 && p.g == 0 && p.b == 0;
  };
  for (int x = 0; x < image.width(); ++x) {
    int y = 0;
    while (y < image.height() && black(x, y)) ++y;
    if (y == image.height()) return "column " + std::to_string(x);
  }
  for (int y = 0; y < image.height(); ++y) {
    int x = 0;
    while (x < image.width() && black(x, y)) ++x;
    if (x == image.width()) return "row " + std::to_string(y);
  }
  return "";
}

inline std::string describe(QVBase* node) {
  auto* asNode = dynamic_cast<engine::Node*>(node);
  engine::Vec2 at = centreOf(node);
  return std::string(typeid(*asNode).name()) + " tag " + std::to_string(asNode->getTag()) + " at (" +
         std::to_string(static_cast<int>(at.x)) + ", " + std::to_string(static_cast<int>(at.y)) + ")";
}

// A tap area of the scenery (a layer, such as a piece of furniture) may lie behind another one
// drawn in front of it (a patient on a seat before it): the touch goes to what is seen there.
inline bool coveredByPropInFront(engine::Node* scene, QVBase* covered, engine::TouchDelegate* cover) {
  auto* behind = dynamic_cast<QVLayer*>(covered);
  auto* front = dynamic_cast<QVLayer*>(cover);
  return behind && front && front->hasHandler(QVBase::kClick) && drawnOver(scene, front, behind);
}

// What keeps the player from going on from the running scene: no tappable node at all, or one
// whose centre lies outside the visible area or is taken by something else. Empty when all is well.
inline std::vector<std::string> wayOnProblems(engine::Stage& stage) {
  std::vector<std::string> problems;
  engine::Node* scene = engine::Director::getInstance()->getRunningScene();
  std::vector<QVBase*> buttons = scene ? tappableOnTop(scene) : std::vector<QVBase*>{};
  if (buttons.empty()) problems.push_back("no button: no way on");
  engine::Rect visible = visibleRect();
  for (QVBase* button : buttons) {
    engine::Vec2 centre = centreOf(button);
    if (!visible.containsPoint(centre)) problems.push_back(describe(button) + " lies outside the visible area");
    std::vector<engine::TouchDelegate*> claimants = claimantsAt(stage, centre);
    bool reached = std::find(claimants.begin(), claimants.end(), button->touchDelegateInstance()) != claimants.end();
    if (reached || (!claimants.empty() && coveredByPropInFront(scene, button, claimants.back()))) continue;
    QVBase* swallower = claimants.empty() ? nullptr : dynamic_cast<QVBase*>(claimants.back());
    problems.push_back(describe(button) + " is covered by " + (swallower ? describe(swallower) : "nothing"));
  }
  return problems;
}

}  // namespace mibbo::testing
