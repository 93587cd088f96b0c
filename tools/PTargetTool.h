#pragma once

#include "engine/base/Geometry.h"
#include "tools/PBase.h"

// A tool whose icon is dragged onto a mark of the patient and snaps there: picked up it takes the
// held pose (scale and rotation of a reference node of its layout) under the finger with an offset,
// the tip arrow points at the mark and the patient holds still; when the icon's hot spot (its child
// tagged kHotSpotTag, else the icon itself) touches a mark, the plates are shut, the icon is
// disabled and the tool plays its treatment (onTargetReached). Tools that are dropped onto their
// mark instead find it when the finger lifts (dropTarget). Let go elsewhere, the icon glides back and
// the plates open again once it rests.
class PTargetTool : public PBase {
 public:
  void onToolTouchAble(engine::Node* node, const ToolTouch& touch) override;
  bool onToolWillMoveTo(engine::Node* node, const ToolTouch& touch) override;
  void onToolTouchEnded(engine::Node* node, const ToolTouch& touch) override;
  void onToolRestored(engine::Node* node) override;

 protected:
  // The mark under the hot spot, or null while the icon should follow the finger.
  virtual engine::Node* findTarget() = 0;
  // The mark under the hot spot when the finger lifts, or null; none here.
  virtual engine::Node* dropTarget() { return nullptr; }
  // The icon is disabled and the plates shut; the tool treats the target.
  virtual void onTargetReached(engine::Node* target) = 0;
  // Where the tip arrow points when the tool is picked up (a mark on the patient), or null.
  virtual engine::Node* tipTarget() { return nullptr; }
  // The finger's offset from the icon while held and the reference node of the held pose.
  virtual engine::Vec2 heldOffset() const { return {0, 0}; }
  virtual const char* heldPoseKey() const { return kPoseKey; }
  // Whether the plates open when the icon is back on its plate (not while a treatment goes on).
  virtual bool opensPlatesWhenRestored() const { return true; }

  // The icon glides back to its plate.
  void giveBack();
  // The icon moves to a point of the room's layout in the given seconds.
  void moveIconTo(engine::Vec2 roomPoint, float seconds);
  // The patient may play its special gestures again.
  void releasePatient();

 private:
  void reach(engine::Node* target);
};
