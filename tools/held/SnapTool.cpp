/*
 * Moves the held icon beside the mark, then runs playAction(); working_ stays true from the start
 * of the move until finishAction(), which calls letGo() itself unless the stroke reports
 * kAllCured.
 */
#include "tools/held/SnapTool.h"

#include "engine/scene/Actions.h"

SnapTool::SnapTool(engine::Vec2 offset, engine::Vec2 snapOffset, float snapSeconds)
    : PBase(kFloor), offset_(offset), snapOffset_(snapOffset), snapSeconds_(snapSeconds) {}

void SnapTool::onTargetReached(engine::Node* mark) {
  working_ = true;
  getIcon()->runAction(engine::Sequence::create(
      engine::MoveTo::create(snapSeconds_, positionInRoom(mark) + snapOffset_),
      engine::CallFunc::create([this, mark] { playAction(mark); })));
}

void SnapTool::finishAction(engine::Node* mark) {
  working_ = false;
  if (getMarks().stroke(mark, FadingMarks::kFullStrength) != FadingMarks::Stroke::kAllCured) letGo();
}
