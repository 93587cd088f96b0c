/*
 * Finds the key at or before a time, blends its colour towards the next key's and writes the
 * result to one slot. Before the first key the slot keeps its colour.
 */
#include "engine/skeleton/ColorTimeline.h"

#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {
namespace {

Color4F mix(Color4F from, Color4F to, float amount) {
  return {from.r + (to.r - from.r) * amount, from.g + (to.g - from.g) * amount,
          from.b + (to.b - from.b) * amount, from.a + (to.a - from.a) * amount};
}

}  // namespace

void ColorTimeline::addFrame(float time, Color4F color, Curve curve) {
  keys_.add(time, curve);
  colors_.push_back(color);
}

void ColorTimeline::apply(Skeleton& skeleton, float time, float alpha) const {
  const int frame = keys_.frameAt(time);
  if (frame < 0) return;
  Color4F color = colors_[frame];
  if (frame + 1 < keys_.count()) color = mix(color, colors_[frame + 1], keys_.easedFraction(frame, time));
  Slot& slot = skeleton.slots()[slotIndex_];
  // Below 1, alpha blends from the slot's present colour: 0.25 takes a channel from 0 to 0.25 when
  // the key says 1.
  slot.color = alpha >= 1 ? color : mix(slot.color, color, alpha);
}

}  // namespace engine::skeleton
