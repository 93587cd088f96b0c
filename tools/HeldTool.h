#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "tools/FadingMarks.h"
#include "tools/PBase.h"

namespace engine {
class ParticleSystem;
}
class DiseaseSprite;

// A tool the player holds and moves over the patient's marks (cream, ointment, ice pack, spray,
// hot-water bottle, eye drops). Picked up, the icon takes the pose of the layout's reference node
// "itemParam" in 0.1 s and follows the finger at a fixed offset; the patient holds still (no special
// gestures), tools for small marks zoom the scene in, and the tip arrow points at the first mark.
// Every move tests the hot spot (getHotSpot) against the marks and
// hands the mark under it to the tool (`rub`). Let go, or when the last mark is cured (the marks'
// default report, then the glide), the icon glides back to its plate and the patient idles freely.
class HeldTool : public PBase {
 public:
  void onToolTouchAble(engine::Node* node, const ToolTouch& touch) override;
  bool onToolWillMoveTo(engine::Node* node, const ToolTouch& touch) override;
  void onToolTouchEnded(engine::Node* node, const ToolTouch& touch) override;

  FadingMarks& getMarks() { return marks_; }
  const FadingMarks& getMarks() const { return marks_; }
  bool isHeld() const { return held_; }

 protected:
  // floor: marks are cured at this strength or below; offset: icon position minus finger.
  HeldTool(float floor, engine::Vec2 offset, bool zooms);

  // The hot spot is over this listed mark (called on every move while held).
  virtual void rub(engine::Node* mark) = 0;
  // The hot spot is over no mark.
  virtual void rubNothing() {}
  // The listed mark that the hot spot's world rectangle meets; null for none.
  virtual engine::Node* markUnder(const engine::Rect& hotSpot) { return marks_.markAt(hotSpot); }
  virtual void onPickedUp() {}
  virtual void onLetGo() {}
  // The tip arrow's target in the patient's space; the first listed mark by default.
  virtual bool tipTarget(engine::Vec2* point) const;

  // A mark on the patient following bone at z-order z; null when the picture cannot be loaded.
  DiseaseSprite* addMark(const std::string& picture, const std::string& bone, int z);
  // Glides the icon back and gives the patient its idle cycle back.
  void letGo();
  // The cure report at the mark, then letGo.
  void reportCure(engine::Node* lastMark);
  void setHeld(bool held) { held_ = held; }
  engine::Vec2 inPatient(engine::Node* node) const;  // the node's position in the patient's space
  // Particles of the file at a place that stop emitting after seconds (for ever when 0) and go
  // away once their last particle is gone; null when the file cannot be read.
  static engine::ParticleSystem* puff(const char* file, engine::Node* parent, engine::Vec2 at, int z,
                                      float seconds);

 private:
  FadingMarks marks_;
  engine::Vec2 offset_;
  bool zooms_;
  bool held_ = false;
};
