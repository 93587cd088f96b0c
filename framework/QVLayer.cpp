/*
 * A container that joins the engine layer to the event mixin and has no picture of its own:
 * picture, colour, opacity and fade calls go down to its children, and its content rectangle is
 * the union of those of its framework children. Touch registration is tied to entering and leaving
 * the scene. Drawing can be clipped: visit turns the stored area into a scissor rectangle and
 * holds it while the layer and its children are drawn. Cloning rebuilds the layer and works down
 * through its children.
 */
#include "framework/QVLayer.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TouchDispatcher.h"
#include "platform/QVUtils.h"

void QVLayer::addChild2(QVBase* child) { addChild2(child, child->nodeInstance()->getZOrder()); }

void QVLayer::addChild2(QVBase* child, int zOrder) {
  // The new child can widen the union that getContentRectInWorld returns, so the selection frame
  // is placed again afterwards.
  addChild(child->nodeInstance(), zOrder);
  resetSelectedFramePos();
}

void QVLayer::addChild2(QVBase* child, int zOrder, int tag) {
  addChild(child->nodeInstance(), zOrder, tag);
  resetSelectedFramePos();
}

// --- Scene life and touch registration ---

void QVLayer::onEnter() {
  doOnEnter();
  if (isAutoRegisterTouchDelegate()) addTouchDelegate();
  engine::Layer::onEnter();
}

void QVLayer::onExit() {
  doOnExit();
  // Registration and removal both read this flag, so it must not change while the layer is in the
  // scene.
  if (isAutoRegisterTouchDelegate())
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
  engine::Layer::onExit();
}

void QVLayer::addTouchDelegate() {
  // The flags are read only now; setting one later registers nothing until this runs again.
  if (clickAble || moveAble || touchAble) {
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(
        this, touchPriority, swallowTouches);
  }
  // Not an alternative to the block above: a layer that drags and pinches is registered both ways.
  if (pinchScaleEnabled || pinchRotateEnabled) {
    // The layer's own touch handling registers it for all touches.
    setTouchPriority(touchPriority);
    setTouchEnabled(true);
  }
}

// --- Clipped drawing ---

void QVLayer::setClipArea(const engine::Rect& rect, bool inParent) {
  // With inParent the area stays put while the layer moves; otherwise it moves, scales and turns
  // with the layer.
  clipEnabled_ = true;
  clipArea_ = rect;
  clipAreaInParent_ = inParent;
}

void QVLayer::updateScissorRect(engine::Renderer& renderer,
                                const engine::AffineTransform& parentToWorld) {
  engine::AffineTransform toWorld =
      clipAreaInParent_ ? parentToWorld : nodeToParentTransform().concat(parentToWorld);
  engine::Rect world = toWorld.apply(clipArea_);
  const engine::Rect& viewport = renderer.viewport();
  float sx = renderer.scaleX();
  float sy = renderer.scaleY();
  // Only the origin takes the viewport offset. With scale 2 and a viewport starting at x = 10,
  // world x 100 and width 50 become pixel x 210 and width 100.
  scissorRect_ = engine::Rect(sx * world.minX() + viewport.minX(),
                              sy * world.minY() + viewport.minY(), world.size.width * sx,
                              world.size.height * sy);
}

void QVLayer::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) {
  if (!clipEnabled_) {
    engine::Layer::visit(renderer, parentToWorld);
    return;
  }
  // A capture reuses the rectangle of the last frame drawn on screen.
  if (!QVUtils::isCaptureScreen()) updateScissorRect(renderer, parentToWorld);
  renderer.pushScissorPixels(scissorRect_);  // nested clips intersect
  engine::Layer::visit(renderer, parentToWorld);
  renderer.popScissor();
}

// --- Picture operations, passed to the framework children ---

void QVLayer::loadSpriteTexture(bool async) {
  setVisible(true);
  for (QVBase* child : frameworkChildren()) child->loadSpriteTexture(async);
}

void QVLayer::unloadSpriteTexture() {
  setVisible(false);
  for (QVBase* child : frameworkChildren()) child->unloadSpriteTexture();
}

engine::Rect QVLayer::getContentRectInWorld() {
  std::vector<QVBase*> children = frameworkChildren();
  if (children.empty())
    return nodeToWorldTransform().apply(engine::Rect(engine::Vec2{}, getContentSize()));
  // Starting from the first child rather than an empty rectangle keeps the origin out of the
  // result: children spanning x 50 to 80 and 100 to 120 give 50 to 120. Hidden framework children
  // count too; plain nodes do not.
  engine::Rect result = children.front()->getContentRectInWorld();
  for (QVBase* child : children) result = result.unionWith(child->getContentRectInWorld());
  return result;
}

engine::Rect QVLayer::getContentRectNotTransform() {
  // Going through world space makes hit tests follow the framework children, where there are some,
  // instead of the layer's content size.
  return worldToNodeTransform().apply(getContentRectInWorld());
}

// World units, so the scales of the ancestors are included.
engine::Size QVLayer::getContentScaleSize() { return getContentRectInWorld().size; }

void QVLayer::setOpacity2(std::uint8_t opacity) {
  for (QVBase* child : frameworkChildren()) child->setOpacity2(opacity);
}

void QVLayer::setColor2(const engine::Color3B& color) {
  for (QVBase* child : frameworkChildren()) child->setColor2(color);
}

engine::Color3B QVLayer::getColor2() {
  std::vector<QVBase*> children = frameworkChildren();
  return children.empty() ? engine::Color3B::white() : children.front()->getColor2();
}

void QVLayer::loadSpriteTextureAddSuffix(const char* suffix, const char* fileName, bool async) {
  for (QVBase* child : frameworkChildren())
    child->loadSpriteTextureAddSuffix(suffix, fileName, async);
}

void QVLayer::loadSpriteTextureRemoveSuffix(const char* suffix, bool async) {
  for (QVBase* child : frameworkChildren()) child->loadSpriteTextureRemoveSuffix(suffix, async);
}

void QVLayer::runActionFadeTo(float duration, std::uint8_t opacity, float delay,
                              bool stopActions) {
  for (QVBase* child : frameworkChildren())
    child->runActionFadeTo(duration, opacity, delay, stopActions);
}

// --- Fades ---

void QVLayer::fadeInPlainChild(engine::Node* child, float duration, float delay,
                               bool stopActions) {
  if (stopActions) child->stopAllActions();
  // Show comes after the delay, so a hidden child does not appear before its fade starts.
  child->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                            engine::Show::create(),
                                            engine::FadeIn::create(duration)));
}

void QVLayer::runActionFadeIn(float duration, float delay, bool includeHidden, int depth,
                              bool stopActions) {
  // includeHidden decides for this layer, depth for the levels below. With includeHidden and depth
  // 1, hidden children are faded in (framework ones get true and 0), but hidden grandchildren are
  // skipped.
  if (!isVisible() && !includeHidden) return;
  if (stopActions) stopAllActions();
  // The layer itself is shown at once; the delay is left to the children.
  setVisible(true);
  std::vector<engine::Node*> children = getChildren();  // a fade may reorder nothing, but copy
  for (engine::Node* child : children) {
    if (QVBase* base = convertToQVBase(child)) {
      base->runActionFadeIn(duration, delay, includeHidden && depth > 0, depth - 1, stopActions);
    } else if (child->isVisible() || (includeHidden && depth > 0)) {
      fadeInPlainChild(child, duration, delay, stopActions);
    }
  }
}

void QVLayer::runActionFadeOut(float duration, float delay, bool hideAtEnd, int depth,
                               bool stopActions) {
  if (!isVisible()) return;
  if (stopActions) stopAllActions();
  std::vector<engine::Node*> children = getChildren();
  for (engine::Node* child : children) {
    if (QVBase* base = convertToQVBase(child)) {
      // With hideAtEnd, depth 0 only fades the framework children, while depth 1 also passes the
      // hiding to them but not to their own framework children.
      base->runActionFadeOut(duration, delay, hideAtEnd && depth >= 1, depth - 1, stopActions);
      continue;
    }
    if (!child->isVisible()) continue;
    if (stopActions) child->stopAllActions();
    std::vector<engine::FiniteTimeAction*> steps;
    steps.push_back(engine::DelayTime::create(delay));
    steps.push_back(engine::FadeOut::create(duration));
    if (hideAtEnd) steps.push_back(engine::Hide::create());  // whatever the depth
    child->runAction(engine::Sequence::create(steps));
  }
  // The layer hides only when the children's fades are over, for example after 0.3 + 0.2 = 0.5 s.
  // This action must start after the stopAllActions above, which would remove it.
  if (hideAtEnd)
    runAction(engine::Sequence::create(engine::DelayTime::create(duration + delay),
                                       engine::Hide::create()));
}

// --- Enabling and cloning ---

void QVLayer::setEnabled(bool enabled, bool recursive) {
  QVBase::setEnabled(enabled, recursive);
  if (!recursive) return;
  for (QVBase* child : frameworkChildren()) child->setEnabled(enabled, true);
}

QVBase* QVLayer::clone(bool copyEvents, bool cloneChildren) {
  QVLayer* copy = create();
  if (!copy) return nullptr;
  copy->setContentSize(getContentSize());
  copy->ignoreAnchorPointForPosition(isIgnoreAnchorPointForPosition());
  copyProperties(this, copy, copyEvents);
  for (engine::Node* child : getChildren()) cloneChildInto(child, copy, copyEvents, cloneChildren);
  return copy;
}

void QVLayer::cloneChildInto(engine::Node* child, QVLayer* copy, bool copyEvents,
                             bool cloneChildren) {
  // Framework children are cloned whatever cloneChildren says; at this level the flag governs only
  // plain sprites.
  if (QVBase* base = convertToQVBase(child)) {
    if (QVBase* childCopy = base->clone(copyEvents, cloneChildren))
      copy->addChild2(childCopy, child->getZOrder(), child->getTag());
    return;
  }
  // Other plain nodes are left out, and a copied sprite comes without its own children.
  auto* sprite = dynamic_cast<engine::Sprite*>(child);
  if (!sprite || !cloneChildren) return;
  engine::SpriteFrame* frame = sprite->displayFrame();  // a trimmed picture keeps its place
  engine::Sprite* spriteCopy = frame ? engine::Sprite::createWithSpriteFrame(frame) : engine::Sprite::create();
  if (!spriteCopy) return;
  spriteCopy->setPosition(sprite->getPosition());
  spriteCopy->setScaleX(sprite->getScaleX());
  spriteCopy->setScaleY(sprite->getScaleY());
  spriteCopy->setRotation(sprite->getRotation());
  spriteCopy->setVisible(sprite->isVisible());
  spriteCopy->setAnchorPoint(sprite->getAnchorPoint());
  spriteCopy->setBlendFunc(sprite->getBlendFunc());
  copy->addChild(spriteCopy, child->getZOrder(), child->getTag());
}
