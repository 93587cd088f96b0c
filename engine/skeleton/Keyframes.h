#pragma once

#include <algorithm>
#include <vector>

#include "engine/skeleton/Curve.h"

namespace engine::skeleton {

// Key times of a timeline (seconds, ascending) with the curve from each key to the next. Inline:
// it runs for every timeline every frame.
class Keyframes {
 public:
  void add(float time, Curve curve) { times_.push_back(time), curves_.push_back(curve); }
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
    const float start = times_[frame], span = times_[frame + 1] - start;
    const float t = span > 0 ? (time - start) / span : 1.0f;
    return curves_[frame].apply(t);
  }

 private:
  std::vector<float> times_;
  std::vector<Curve> curves_;
};

}  // namespace engine::skeleton
