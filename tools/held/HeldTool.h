#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "tools/base/PBase.h"
#include "tools/parts/FadingMarks.h"

namespace engine {
class ParticleSystem;
}
class DiseaseSprite;

// A tool the player holds and moves over the patient's marks (cream, ointment, ice pack, spray,
// hot-water bottle, eye drops), on the base's life cycle: the icon follows the finger at a fixed
// offset, tools for small marks zoom the scene in, and the tip arrow points at the first mark.
// Every move tests the hot spot (getHotSpot) against the marks it holds and hands the mark under it
// to the tool (`rub`). Let go, or when the last mark is cured (the marks' default report, then the
// glide), the icon glides back to its plate and the patient idles freely.
class HeldTool : public PBase {
 public:
  FadingMarks& getMarks() { return marks_; }
  const FadingMarks& getMarks() const { return marks_; }

 protected:
  // floor: marks are cured at this strength or below; offset: icon position minus finger.
  HeldTool(float floor, engine::Vec2 offset, bool zooms);

  // The hot spot is over this listed mark (called on every move while held).
  virtual void rub(engine::Node* mark) = 0;
  // The hot spot is over no mark.
  virtual void rubNothing() {}
  // The listed mark that the hot spot's world rectangle meets; null for none.
  virtual engine::Node* markUnder(const engine::Rect& hotSpot) { return marks_.markAt(hotSpot); }
  // The tip arrow's target in the patient's space; the first listed mark by default.
  virtual bool tipTarget(engine::Vec2* point) const;

  engine::Vec2 heldOffset() const override { return offset_; }
  bool zoomsWhileHeld() const override { return zooms_; }
  void showPickUpTip() override;
  void onHeldMove(const ToolTouch& touch) override;

  // A mark on the patient following bone at z-order z; null when the picture cannot be loaded.
  DiseaseSprite* addMark(const std::string& picture, const std::string& bone, int z);
  // The cure report at the mark, then letGo.
  void reportCure(engine::Node* lastMark);
  engine::Vec2 inPatient(engine::Node* node) const;  // the node's position in the patient's space
  // Particles of the file at a place that stop emitting after seconds (for ever when 0) and go
  // away once their last particle is gone; null when the file cannot be read.
  static engine::ParticleSystem* puff(const char* file, engine::Node* parent, engine::Vec2 at, int z,
                                      float seconds);

 private:
  FadingMarks marks_;
  engine::Vec2 offset_;
  bool zooms_;
};
