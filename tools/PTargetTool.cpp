/*
 * Carries an icon from its plate to a mark and hands over to the subclass on contact. Moves ask
 * findTarget and a lifted finger asks dropTarget; either hit ends in reach, while a miss on
 * lifting sends the icon home.
 */
#include "tools/PTargetTool.h"

#include "characters/PeopleModel.h"
#include "engine/actions/Actions.h"
#include "tools/ToolRoom.h"

void PTargetTool::onToolTouchAble(engine::Node*, const ToolTouch& touch) {
  pickUpIcon(touch, heldPoseKey(), heldOffset(), kHeldZOrder);
  // The mark's position counts in its parent's space, so the arrow goes into that same parent.
  if (engine::Node* mark = tipTarget(); mark && mark->getParent())
    showTip(mark->getPosition() + engine::Vec2{40, 40}, mark->getParent());
  if (getModel()) getModel()->playIdleWithoutSpecial();
}

bool PTargetTool::onToolWillMoveTo(engine::Node*, const ToolTouch& touch) {
  engine::Node* target = findTarget();
  if (!target) {
    followFinger(touch, heldOffset());
    return false;
  }
  reach(target);
  return false;
}

void PTargetTool::reach(engine::Node* target) {
  getRoom()->setAllPlateDisable();
  getIcon()->setEnabled(false, true);
  // Ends the pick-up movement, which would otherwise go on moving the icon during the treatment.
  getIcon()->stopAllActions();
  hideTip();
  onTargetReached(target);
}

void PTargetTool::onToolTouchEnded(engine::Node*, const ToolTouch&) {
  if (engine::Node* target = dropTarget()) {
    reach(target);
    return;
  }
  hideTip();
  releasePatient();
  // The plates stay shut during the glide; onToolRestored opens them again.
  getRoom()->setAllPlateDisable();
  giveBack();
}

void PTargetTool::onToolRestored(engine::Node*) {
  if (opensPlatesWhenRestored()) getRoom()->setAllPlateEnable();
}

void PTargetTool::giveBack() { restoreToolStatus(getIcon()); }

void PTargetTool::moveIconTo(engine::Vec2 roomPoint, float seconds) {
  getIcon()->runAction(engine::MoveTo::create(seconds, roomPoint));
}

void PTargetTool::releasePatient() {
  if (getModel()) getModel()->allowSpeciel();
}
