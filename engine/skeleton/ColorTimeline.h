/*
 * Holds the colour keys of one slot, found by index when applied. Times and curves sit in keys_
 * and colours in colors_; addFrame extends both, so one frame number serves both.
 */
#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/skeleton/Keyframes.h"
#include "engine/skeleton/Timeline.h"

namespace engine::skeleton {

// The colour of one slot.
class ColorTimeline : public Timeline {
 public:
  explicit ColorTimeline(int slotIndex) : slotIndex_(slotIndex) {}

  int slotIndex() const { return slotIndex_; }
  float duration() const { return keys_.lastTime(); }
  void addFrame(float time, Color4F color, Curve curve);
  void apply(Skeleton& skeleton, float time, float alpha) const override;

 private:
  int slotIndex_;
  Keyframes keys_;
  std::vector<Color4F> colors_;
};

}  // namespace engine::skeleton
