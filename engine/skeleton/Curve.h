#pragma once

#include <cstdint>
#include <vector>

namespace engine::skeleton {

// How a value travels from one key to the next: straight, held until the next key, or along a
// cubic Bezier from (0, 0) to (1, 1) with control points (cx1, cy1) and (cx2, cy2), where x is
// the fraction of time between the keys and y the fraction of the value.
struct Curve {
  enum class Kind : std::uint8_t { Linear, Stepped, Bezier };
  static constexpr int kTableSegments = 32;
  static constexpr int kMaxSampledSegments = 256;
  // How far a sampled curve may stray from the exact one, anywhere in [0, 1].
  static constexpr double kSampleTolerance = 4e-7;

  Curve() = default;
  explicit Curve(Kind how) : kind(how) {}

  Kind kind = Kind::Linear;
  float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

  static Curve linear() { return {}; }
  static Curve stepped() { return Curve(Kind::Stepped); }
  // Control x values are clamped to [0, 1] so that time never runs backwards. The curve is
  // sampled here into cubic pieces over even time fractions, as few as keep within
  // kSampleTolerance; a curve no table of kMaxSampledSegments can follow (x standing still at
  // some point, so y has a vertical tangent there) is solved at each call instead.
  static Curve bezier(float cx1, float cy1, float cx2, float cy2);

  // The value fraction at time fraction t in [0, 1].
  float apply(float t) const {
    if (kind == Kind::Linear) return t;
    if (kind == Kind::Stepped) return 0.0f;
    t = t > 0 ? (t < 1 ? t : 1.0f) : 0.0f;  // not a number: 0
    return sampled() ? fromSamples(t) : solveBezier(t);
  }
  bool sampled() const { return !pieces_.empty(); }
  int sampledSegments() const { return static_cast<int>(pieces_.size() / 4); }
  // Piece i covers t in [i, i + 1] / sampledSegments(): y = p0 + f (p1 + f (p2 + f p3)) with f
  // the place within the piece (0..1); four coefficients a piece.
  const std::vector<float>& pieces() const { return pieces_; }
  // y at x = t for t in [0, 1], found without any table (bisection to float precision).
  float solveExactly(float t) const;

 private:
  float fromSamples(float t) const {
    const float scaled = t * segments_;
    const int segment = static_cast<int>(scaled) < lastSegment_ ? static_cast<int>(scaled) : lastSegment_;
    const float f = scaled - static_cast<float>(segment);
    const float* p = pieces_.data() + 4 * segment;
    return p[0] + f * (p[1] + f * (p[2] + f * p[3]));
  }
  bool sample(int segments);
  float solveBezier(float t) const;
  float solveInBracket(float t, float low, float high, float u) const;
  float parameterByBisection(float t) const;

  std::vector<float> pieces_;  // four coefficients per segment; empty: solved
  float segments_ = 0;
  int lastSegment_ = 0;
  // The solver's: the parameter u with x(u) = i / kTableSegments. x is monotonic, so the two
  // entries around a time fraction bracket its parameter, and a guess between them is close.
  float parameters_[kTableSegments + 1] = {};
  // Plain Newton steps from the table's guess that reach float precision, chosen by how steep x
  // stays (a flat stretch slows Newton down); 0: steps kept in the bracket until they converge.
  std::uint8_t newtonSteps_ = 0;
};

}  // namespace engine::skeleton
