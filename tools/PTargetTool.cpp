#include "tools/PTargetTool.h"

#include "characters/PeopleModel.h"
#include "engine/actions/Actions.h"
#include "engine/core/Touch.h"
#include "framework/layout/QVLayerJson.h"
#include "scenes/Treat/Treat.h"

void PTargetTool::onToolTouchAble(engine::Node* node, void* data) {
  QVLayer* icon = getIcon();
  if (!icon->isEnabled()) return;
  icon->stopAllActions();
  PBase::onToolTouchAble(node, data);
  if (engine::Node* mark = tipTarget(); mark && mark->getParent())
    showTip(mark->getPosition() + engine::Vec2{40, 40}, mark->getParent());
  icon->setZOrder(kHeldZOrder);
  if (getModel()) getModel()->playIdleWithoutSpecial();
  takeHeldPose(fingerPoint(static_cast<engine::Touch*>(data)));
}

void PTargetTool::takeHeldPose(engine::Vec2 point) {
  engine::Node* pose = getToolLayout()->getSubNodeByKey(heldPoseKey());
  float scale = pose ? pose->getScale() : getIcon()->getSavedScale();
  float rotation = pose ? pose->getRotation() : 0.0f;
  getIcon()->runAction(engine::Spawn::create(engine::ScaleTo::create(kPoseSeconds, scale),
                                             engine::RotateTo::create(kPoseSeconds, rotation),
                                             engine::MoveTo::create(kPoseSeconds, point)));
}

engine::Vec2 PTargetTool::fingerPoint(engine::Touch* touch) const {
  return touchInParent(getIcon(), touch) + heldOffset();
}

bool PTargetTool::onToolWillMoveTo(engine::Node*, void* data) {
  QVLayer* icon = getIcon();
  if (!icon->isEnabled()) return false;
  engine::Node* target = findTarget();
  if (!target) {
    icon->setPosition(fingerPoint(touchOfEvent(data)));
    return false;
  }
  getTreat()->setAllPlateDisable();
  icon->setEnabled(false, true);
  icon->stopAllActions();
  hideTip();
  onTargetReached(target);
  return false;
}

void PTargetTool::onToolTouchEnded(engine::Node*, void*) {
  if (!getIcon()->isEnabled()) return;
  hideTip();
  releasePatient();
  getTreat()->setAllPlateDisable();
  giveBack();
}

void PTargetTool::onToolRestored(engine::Node*) { getTreat()->setAllPlateEnable(); }

void PTargetTool::giveBack() { restoreToolStatus(getIcon()); }

void PTargetTool::moveIconTo(engine::Vec2 roomPoint, float seconds) {
  getIcon()->runAction(engine::MoveTo::create(seconds, roomPoint));
}

void PTargetTool::after(float seconds, std::function<void()> step) {
  runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                     engine::CallFunc::create(std::move(step))));
  resumeSchedulerAndActions();
}

void PTargetTool::releasePatient() {
  if (getModel()) getModel()->allowSpeciel();
}

engine::Node* PTargetTool::getHotSpot() const {
  engine::Node* spot = getIcon()->getChildByTag(kHotSpotTag);
  return spot ? spot : getIcon();
}

engine::Vec2 PTargetTool::inRoom(engine::Node* node) const {
  if (!node || !node->getParent()) return {};
  engine::Vec2 world = node->getParent()->convertToWorldSpace(node->getPosition());
  return getTreat()->getLayout()->convertToNodeSpace(world);
}

bool PTargetTool::touching(engine::Node* a, engine::Node* b) {
  return a && b && worldRect(a).intersectsRect(worldRect(b));
}
