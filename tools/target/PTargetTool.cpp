/*
 * Steers a tool's icon by asking the subclass for a mark: one found during the drag or at the drop
 * is reached, otherwise the icon follows the finger or is let go.
 */
#include "tools/target/PTargetTool.h"

#include "engine/scene/Actions.h"
#include "tools/base/ToolRoom.h"

void PTargetTool::showPickUpTip() {
  // The position is in the parent's coordinates, so a mark without a parent gets no tip.
  if (engine::Node* mark = tipTarget(); mark && mark->getParent())
    showTip(mark->getPosition() + engine::Vec2{40, 40}, mark->getParent());
}

void PTargetTool::onHeldMove(const ToolTouch& touch) {
  if (engine::Node* target = findTarget()) reach(target);
  else followFinger(touch, heldOffset());
}

void PTargetTool::onDrop() {
  if (engine::Node* target = dropTarget()) reach(target);
  else letGoWithPlatesShut();
}

void PTargetTool::onToolRestored(engine::Node*) {
  if (opensPlatesWhenRestored()) getRoom()->setAllPlateEnable();
}

void PTargetTool::moveIconTo(engine::Vec2 roomPoint, float seconds) {
  getIcon()->runAction(engine::MoveTo::create(seconds, roomPoint));
}
