#pragma once

#include <algorithm>
#include <vector>

#include "engine/skeleton/Curve.h"

namespace engine::skeleton {

// Key times of a timeline (seconds, ascending) with the curve from each key to the next. Inline:
// it runs for every timeline every frame.
class Keyframes {
 public:
  void add(float time, Curve curve) {
    if (!times_.empty()) {
      const float span = time - times_.back();
      inverseSpans_.push_back(span > 0 ? 1 / span : 0.0f);
    }
    times_.push_back(time), curves_.push_back(curve);
  }
  int count() const { return static_cast<int>(times_.size()); }
  float time(int frame) const { return times_[frame]; }
  float lastTime() const { return times_.empty() ? 0 : times_.back(); }

  // The last key at or before `time`; -1 before the first key.
  int frameAt(float time) const {
    if (times_.empty() || !(time >= times_.front())) return -1;
    if (time >= times_.back()) return count() - 1;
    const auto after = std::upper_bound(times_.begin(), times_.end(), time);
    return static_cast<int>(after - times_.begin()) - 1;
  }
  // For a frame before the last one: the eased fraction of the way to the next key at `time`.
  float easedFraction(int frame, float time) const {
    const float inverseSpan = inverseSpans_[frame];
    const float t = inverseSpan > 0 ? (time - times_[frame]) * inverseSpan : 1.0f;
    return curves_[frame].apply(t);
  }

 private:
  std::vector<float> times_;
  std::vector<Curve> curves_;
  std::vector<float> inverseSpans_;  // 1 / (time of the next key - time of this one), or 0
};

}  // namespace engine::skeleton
