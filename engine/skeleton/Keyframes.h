#pragma once

#include <algorithm>
#include <vector>

#include "engine/skeleton/Curve.h"

namespace engine::skeleton {

// Key times of a timeline (seconds, ascending) with the curve from each key to the next. Inline:
// it runs for every timeline every frame.
class Keyframes {
 public:
  void add(float time, const Curve& curve) {
    if (!times_.empty()) {
      const float span = time - times_.back();
      segments_.push_back({span > 0 ? 1 / span : 0.0f, lastKind_, lastBezier_});
    }
    times_.push_back(time);
    lastKind_ = curve.kind;
    lastBezier_ = -1;
    if (curve.kind == Curve::Kind::Bezier) {
      lastBezier_ = static_cast<int>(beziers_.size());
      beziers_.push_back(curve);
    }
  }
  int count() const { return static_cast<int>(times_.size()); }
  float time(int frame) const { return times_[frame]; }
  float lastTime() const { return times_.empty() ? 0 : times_.back(); }

  // The last key at or before `time`; -1 before the first key.
  int frameAt(float time) const {
    if (times_.empty() || !(time >= times_.front())) return -1;
    if (times_.size() <= kCountedSearch) {  // a few keys: counted without branches
      int frame = 0;
      for (std::size_t i = 1; i < times_.size(); ++i) frame += times_[i] <= time ? 1 : 0;
      return frame;
    }
    const auto after = std::upper_bound(times_.begin(), times_.end(), time);
    return static_cast<int>(after - times_.begin()) - 1;
  }
  // For a frame before the last one: the eased fraction of the way to the next key at `time`.
  float easedFraction(int frame, float time) const {
    const Segment& segment = segments_[frame];
    const float t = segment.inverseSpan > 0 ? (time - times_[frame]) * segment.inverseSpan : 1.0f;
    switch (segment.kind) {
      case Curve::Kind::Linear: return t;
      case Curve::Kind::Stepped: return 0.0f;
      default: return beziers_[segment.bezier].apply(t);
    }
  }

 private:
  static constexpr std::size_t kCountedSearch = 16;

  struct Segment {  // from one key to the next
    float inverseSpan;  // 1 / (time of the next key - time of this one), or 0
    Curve::Kind kind;
    int bezier;  // index in beziers_ for a Bezier segment
  };

  std::vector<float> times_;
  std::vector<Segment> segments_;
  std::vector<Curve> beziers_;  // only the Bezier curves: their tables are large
  Curve::Kind lastKind_ = Curve::Kind::Linear;  // the curve of the last key, until the next comes
  int lastBezier_ = -1;
};

}  // namespace engine::skeleton
