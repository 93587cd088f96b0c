#pragma once

#include <vector>

#include "engine/skeleton/Curve.h"

namespace engine::skeleton {

// Key times of a timeline (seconds, ascending) with the curve from each key to the next.
class Keyframes {
 public:
  void add(float time, Curve curve) { times_.push_back(time), curves_.push_back(curve); }
  int count() const { return static_cast<int>(times_.size()); }
  float time(int frame) const { return times_[frame]; }
  float lastTime() const { return times_.empty() ? 0 : times_.back(); }

  // The last key at or before `time`; -1 before the first key.
  int frameAt(float time) const;
  // For a frame before the last one: the eased fraction of the way to the next key at `time`.
  float easedFraction(int frame, float time) const;

 private:
  std::vector<float> times_;
  std::vector<Curve> curves_;
};

}  // namespace engine::skeleton
