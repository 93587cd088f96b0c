#pragma once

#include <algorithm>
#include <vector>

#include "engine/skeleton/Curve.h"

namespace engine::skeleton {

// Key times of a timeline (seconds, ascending) with the curve from each key to the next. Inline:
// it runs for every timeline every frame.
//
// Every segment's curve is cubic pieces in one flat array: a straight segment is the piece
// y = f, a held one y = 0, a Bezier its sampled pieces; so an eased fraction is the same few
// multiply-adds whatever the curve, without a branch on its kind. Only a Bezier no table can
// follow is solved.
class Keyframes {
 public:
  void add(float time, const Curve& curve) {
    if (pieces_.empty()) pieces_ = {0, 1, 0, 0, 0, 0, 0, 0};  // straight, then held
    if (!times_.empty()) {
      const float span = time - times_.back();
      pending_.inverseSpan = span > 0 ? 1 / span : 0.0f;
      segments_.push_back(pending_);
    }
    times_.push_back(time);
    pending_ = segmentFor(curve);
  }
  int count() const { return static_cast<int>(times_.size()); }
  float time(int frame) const { return times_[frame]; }
  float lastTime() const { return times_.empty() ? 0 : times_.back(); }
  // The same key times and the same sampled curves (curves that are solved are never the same).
  bool sameAs(const Keyframes& other) const {
    return solved_.empty() && other.solved_.empty() && times_ == other.times_ &&
           segments_ == other.segments_ && pieces_ == other.pieces_;
  }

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
    float t = segment.inverseSpan > 0 ? (time - times_[frame]) * segment.inverseSpan : 1.0f;
    t = t > 0 ? (t < 1 ? t : 1.0f) : 0.0f;
    if (segment.solved >= 0) [[unlikely]] return solvedFraction(segment.solved, t);
    const float scaled = t * segment.segments;
    const int piece = std::min(static_cast<int>(scaled), segment.lastPiece);
    const float f = scaled - static_cast<float>(piece);
    const float* p = pieces_.data() + segment.firstPiece + 4 * piece;
    return p[0] + f * (p[1] + f * (p[2] + f * p[3]));
  }

 private:
  static constexpr std::size_t kCountedSearch = 16;

  float solvedFraction(int curve, float t) const;  // not inline: rare, and keeps the rest small
  static constexpr int kStraight = 0, kHeld = 4;  // offsets of the shared pieces

  struct Segment {  // from one key to the next
    float inverseSpan = 0;  // 1 / (time of the next key - time of this one), or 0
    float segments = 1;     // pieces over the time fraction
    int lastPiece = 0;
    int firstPiece = kStraight;  // offset in pieces_
    int solved = -1;             // index in solved_ for a Bezier solved at each call
    bool operator==(const Segment&) const = default;
  };

  // The segment that starts at a key with this curve (its span comes with the next key).
  Segment segmentFor(const Curve& curve) {
    Segment segment;
    if (curve.kind == Curve::Kind::Stepped) segment.firstPiece = kHeld;
    if (curve.kind != Curve::Kind::Bezier) return segment;
    if (!curve.sampled()) {
      segment.solved = static_cast<int>(solved_.size());
      solved_.push_back(curve);
      return segment;
    }
    segment.firstPiece = static_cast<int>(pieces_.size());
    segment.segments = static_cast<float>(curve.sampledSegments());
    segment.lastPiece = curve.sampledSegments() - 1;
    pieces_.insert(pieces_.end(), curve.pieces().begin(), curve.pieces().end());
    return segment;
  }

  std::vector<float> times_;
  std::vector<Segment> segments_;
  std::vector<float> pieces_;   // four coefficients a piece: y = p0 + f (p1 + f (p2 + f p3))
  std::vector<Curve> solved_;   // only the Beziers no table can follow
  Segment pending_;             // the curve of the last key, until the next comes
};

}  // namespace engine::skeleton
