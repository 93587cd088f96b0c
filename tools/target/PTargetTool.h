#pragma once

#include "engine/base/Geometry.h"
#include "tools/base/PBase.h"

// A tool whose icon is dragged onto a mark of the patient and snaps there, on the base's life cycle:
// picked up, the tip arrow points at the mark; when the icon's hot spot touches the mark (findTarget)
// the tool reaches it: the plates are shut, the icon is disabled and the tool plays its treatment
// (onTargetReached). Tools that are dropped onto their mark instead find it when the finger lifts
// (dropTarget). Let go elsewhere, the icon glides back and the plates open again once it rests.
class PTargetTool : public PBase {
 public:
  void onToolRestored(engine::Node* node) override;

 protected:
  // The mark under the hot spot, or null while the icon should follow the finger.
  virtual engine::Node* findTarget() = 0;
  // The mark under the hot spot when the finger lifts, or null; none here.
  virtual engine::Node* dropTarget() { return nullptr; }
  // Where the tip arrow points when the tool is picked up (a mark on the patient), or null.
  virtual engine::Node* tipTarget() { return nullptr; }
  // Whether the plates open when the icon is back on its plate (not while a treatment goes on).
  virtual bool opensPlatesWhenRestored() const { return true; }

  void showPickUpTip() override;
  void onHeldMove(const ToolTouch& touch) override;
  void onDrop() override;
  // The icon moves to a point of the room's layout in the given seconds.
  void moveIconTo(engine::Vec2 roomPoint, float seconds);
};
