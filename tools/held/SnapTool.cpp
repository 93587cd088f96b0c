#include "tools/held/SnapTool.h"

#include "engine/scene/Actions.h"
#include "tools/base/ToolRoom.h"

SnapTool::SnapTool(engine::Vec2 offset, engine::Vec2 snapOffset, float snapSeconds)
    : HeldTool(kFloor, offset, false), snapOffset_(snapOffset), snapSeconds_(snapSeconds) {}

void SnapTool::rub(engine::Node* mark) {
  if (working_) return;
  working_ = true;
  setHeld(false);
  hideTip();
  getRoom()->setAllPlateDisable();
  QVLayer* icon = getIcon();
  icon->setEnabled(false, true);
  icon->stopAllActions();
  icon->runAction(engine::Sequence::create(
      engine::MoveTo::create(snapSeconds_, positionInRoom(mark) + snapOffset_),
      engine::CallFunc::create([this, mark] { playAction(mark); })));
}

void SnapTool::finishAction(engine::Node* mark) {
  working_ = false;
  if (getMarks().stroke(mark, FadingMarks::kFullStrength) != FadingMarks::Stroke::kAllCured) letGo();
}

void SnapTool::onToolRestored(engine::Node*) { getRoom()->setAllPlateEnable(); }
