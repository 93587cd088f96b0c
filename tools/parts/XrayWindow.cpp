/*
 * Composes a mask, a base and a list of parts into a render texture, so that the base and parts
 * appear only in the mask's shape. attach has to succeed first, since it finds the nodes that
 * render() draws. start() then hangs a repeating action on a runner node and stop() takes it off
 * by its tag. Showing the result is a separate step: the picture stays hidden until
 * showPicture(true).
 */
#include "tools/parts/XrayWindow.h"

#include "characters/PeopleModel.h"
#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "framework/QVLayer.h"
#include "platform/QVUtils.h"

bool XrayWindow::attach(QVLayer* layer, PeopleModel* patient, engine::Vec2 position, int maskTag,
                        int baseTag) {
  mask_ = layer ? layer->getChildByTag(maskTag) : nullptr;
  base_ = layer ? dynamic_cast<engine::Sprite*>(layer->getChildByTag(baseTag)) : nullptr;
  if (!mask_ || !base_ || !patient) {
    MB_LOGW(QVUtils::kLogTag, "%s: %s", "XrayWindow", "no layer, mask or base");
    return false;
  }
  layer_ = layer;
  layer->retain();
  layer->removeFromParentAndCleanup(false);
  layer->setAnchorPoint({0.5f, 0.5f});
  // Makes position mean the layer's centre; with the anchor ignored it would be the bottom-left
  // corner.
  layer->ignoreAnchorPointForPosition(false);
  layer->setPosition(position);
  layer->setVisible(true);
  patient->addChild(layer, kZOrder);
  layer->release();
  base_->setBlendFunc(kBaseBlend);
  base_->setVisible(false);
  mask_->setVisible(false);
  buildPicture(patient);
  return true;
}

void XrayWindow::buildPicture(PeopleModel* patient) {
  engine::Size size = layer_->getContentSize();
  int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
  picture_ = width > 0 && height > 0 ? engine::RenderTexture::create(width, height) : nullptr;
  if (!picture_) {
    MB_LOGW(QVUtils::kLogTag, "%s: %s", "XrayWindow", "no picture");
    return;
  }
  picture_->setAnchorPoint({0, 0});
  picture_->setPosition({width / 2.0f, height / 2.0f});  // its sprite is centred: it covers the layer
  picture_->setVisible(false);
  layer_->addChild(picture_, patient->getZOrder() + 1);
}

void XrayWindow::setParts(const std::vector<engine::Node*>& parts) {
  parts_ = parts;
  for (engine::Node* part : parts_) {
    blendAsPart(part);
    part->setVisible(false);
  }
}

void XrayWindow::blendAsPart(engine::Node* node) {
  if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) sprite->setBlendFunc(kPartBlend);
}

void XrayWindow::start(engine::Node* runner, int actionTag) {
  if (!runner) return;
  // Ends an earlier loop before its runner and tag are overwritten; otherwise it could no longer
  // be stopped through them.
  stop();
  runner_ = runner;
  actionTag_ = actionTag;
  // The action captures this object, so stop() must be called before the object goes away if the
  // runner lives on.
  auto* frame = engine::Sequence::create(engine::CallFunc::create([this] { render(); }),
                                         engine::DelayTime::create(kFrameSeconds));
  engine::Action* loop = engine::RepeatForever::create(frame);
  loop->setTag(actionTag);
  runner->runAction(loop);
}

void XrayWindow::stop() {
  if (runner_) runner_->stopActionByTag(actionTag_);
  runner_ = nullptr;
}

// Mask first: its alpha is the window; the base replaces it, the parts add to it, in the window.
void XrayWindow::render() {
  if (!layer_) return;  // never attached
  if (followed_ && followed_->getParent()) {
    // A node's position is in its parent's space, so the parent converts it. While the followed
    // node has no parent, the mask keeps its last place.
    engine::Vec2 world = followed_->getParent()->convertToWorldSpace(followed_->getPosition());
    mask_->setPosition(toLayer(world) + followOffset_);
  }
  if (!picture_) return;
  // The order matters because base and parts are scaled by the alpha already in the picture. Where
  // the mask's alpha is 0.5, an opaque base of 0.4 gives 0.2, and a part of 0.3 adds 0.15 to make
  // 0.35; where the alpha is 0, both give nothing.
  picture_->beginWithClear(0, 0, 0, 0);
  visitNode(mask_);
  visitNode(base_);
  for (engine::Node* part : parts_) visitNode(part);
  picture_->end();
}

void XrayWindow::visitNode(engine::Node* node) {
  node->setVisible(true);
  picture_->drawNode(node);
  node->setVisible(false);
}

void XrayWindow::showPicture(bool visible) {
  if (picture_) picture_->setVisible(visible);
}

engine::Vec2 XrayWindow::toLayer(engine::Vec2 world) const {
  return layer_ ? layer_->convertToNodeSpace(world) : world;
}

void XrayWindow::placeMaskAt(engine::Vec2 world) {
  if (mask_) mask_->setPosition(toLayer(world));
}

void XrayWindow::follow(engine::Node* node, engine::Vec2 offset) {
  followed_ = node;
  followOffset_ = offset;
}
