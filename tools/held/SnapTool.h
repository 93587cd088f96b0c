#pragma once

#include "engine/base/Geometry.h"
#include "tools/base/PBase.h"

// A held tool that snaps beside its mark as soon as its hot spot meets it and then plays an action
// of its own with every plate shut (a cup drunk from, a tissue wiping, a mirror fogging up). The
// action's end cures the mark, which reports the cure once and glides the tool home; back on its
// plate the plates open again. A mark already cured is not listed, so a cured tool only follows
// the finger.
class SnapTool : public PBase {
 public:
  static constexpr float kFloor = 49;

  bool isWorking() const { return working_; }

 protected:
  // offset: icon minus finger while held; snapOffset: icon minus mark (room layout space) once
  // snapped, reached in snapSeconds.
  SnapTool(engine::Vec2 offset, engine::Vec2 snapOffset, float snapSeconds);

  // Plays at the mark once snapped; must end with finishAction.
  virtual void playAction(engine::Node* mark) = 0;
  // Cures what is left of the mark: the report and the glide home.
  void finishAction(engine::Node* mark);

  engine::Vec2 heldOffset() const override { return offset_; }
  bool opensPlatesWhenRestored() const override { return true; }

 private:
  void rub(engine::Node* mark) final { reach(mark); }
  void onTargetReached(engine::Node* mark) final;

  engine::Vec2 offset_;
  engine::Vec2 snapOffset_;
  float snapSeconds_;
  bool working_ = false;
};
