#include "engine/skeleton/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine::skeleton {
namespace {

// One coordinate of the cubic Bezier through 0, p1, p2, 1 at parameter u, and its derivative.
template <typename T>
T cubic(T p1, T p2, T u) {
  const T v = 1 - u;
  return 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u;
}

template <typename T>
T cubicSlope(T p1, T p2, T u) {
  const T v = 1 - u;
  return 3 * v * v * p1 + 6 * v * u * (p2 - p1) + 3 * u * u * (1 - p2);
}

// The least dx/du over [0, 1], sampled finely enough for the choice of solver it serves.
float leastSlope(float p1, float p2) {
  float least = cubicSlope(p1, p2, 0.0f);
  for (int i = 1; i <= 64; ++i) least = std::min(least, cubicSlope(p1, p2, i / 64.0f));
  return least;
}

float clampUnit(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

// The parameter u in [0, 1] with cubic(p1, p2, u) = x, for a monotonic cubic.
double parameterAt(double p1, double p2, double x) {
  double low = 0, high = 1;
  for (int step = 0; step < 60; ++step) {
    const double middle = (low + high) / 2;
    (cubic(p1, p2, middle) < x ? low : high) = middle;
  }
  return (low + high) / 2;
}

}  // namespace

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
  Curve curve(Kind::Bezier);
  curve.cx1 = clampUnit(cx1), curve.cy1 = std::isfinite(cy1) ? cy1 : 0;
  curve.cx2 = clampUnit(cx2), curve.cy2 = std::isfinite(cy2) ? cy2 : 1;
  for (int segments = 8; segments <= kMaxSampledSegments; segments *= 2) {
    if (curve.sample(segments)) return curve;
  }
  for (int i = 1; i < kTableSegments; ++i) {
    curve.parameters_[i] = curve.parameterByBisection(static_cast<float>(i) / kTableSegments);
  }
  curve.parameters_[kTableSegments] = 1;  // and parameters_[0] = 0: the ends are exact
  const float steepness = leastSlope(curve.cx1, curve.cx2);
  curve.newtonSteps_ = steepness >= 0.7f ? 1 : (steepness >= 0.3f ? 2 : 0);
  return curve;
}

// Cubic Hermite pieces through y and dy/dx at the even time fractions, kept when they stay within
// the tolerance at points between the entries (each checked where the exact curve runs: x and y
// from the same parameter, so no solve is needed).
bool Curve::sample(int segments) {
  const double x1 = cx1, x2 = cx2, y1 = cy1, y2 = cy2, h = 1.0 / segments;
  std::vector<double> u(segments + 1), y(segments + 1), m(segments + 1);
  for (int i = 0; i <= segments; ++i) {
    u[i] = i == 0 ? 0.0 : (i == segments ? 1.0 : parameterAt(x1, x2, i * h));
    const double dx = cubicSlope(x1, x2, u[i]);
    if (!(dx > 1e-9)) return false;  // x stands still: y is vertical there
    y[i] = cubic(y1, y2, u[i]);
    m[i] = cubicSlope(y1, y2, u[i]) / dx * h;
  }
  pieces_.resize(4 * static_cast<std::size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    const double change = y[i + 1] - y[i];
    float* p = pieces_.data() + 4 * i;
    p[0] = static_cast<float>(y[i]), p[1] = static_cast<float>(m[i]);
    p[2] = static_cast<float>(3 * change - 2 * m[i] - m[i + 1]);
    p[3] = static_cast<float>(m[i] + m[i + 1] - 2 * change);
  }
  segments_ = static_cast<float>(segments);
  lastSegment_ = segments - 1;
  for (int i = 0; i < segments; ++i) {
    for (int k = 1; k < 8; ++k) {
      const double uk = u[i] + (u[i + 1] - u[i]) * k / 8;
      const double x = cubic(x1, x2, uk), exact = cubic(y1, y2, uk);
      const float t = static_cast<float>(x);  // where apply is asked, with its rounding
      const double slope = cubicSlope(y1, y2, uk) / cubicSlope(x1, x2, uk);
      const double expected = exact + slope * (static_cast<double>(t) - x);
      if (!(std::fabs(fromSamples(t) - expected) <= kSampleTolerance)) {
        pieces_.clear();
        return false;
      }
    }
  }
  return true;
}

float Curve::parameterByBisection(float t) const {
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  float low = 0, high = 1;
  for (int step = 0; step < 40; ++step) {
    const float middle = (low + high) / 2;
    if (middle <= low || middle >= high) break;  // no float left between them
    (cubic(cx1, cx2, middle) < t ? low : high) = middle;
  }
  return (low + high) / 2;
}

float Curve::solveExactly(float t) const {
  return cubic(cy1, cy2, parameterByBisection(std::clamp(t, 0.0f, 1.0f)));
}

// Guesses u with x(u) = t linearly between the solver table's entries around t, improves it by
// Newton steps, then answers y(u).
float Curve::solveBezier(float t) const {
  const float scaled = t * kTableSegments;
  const int segment = std::min(static_cast<int>(scaled), kTableSegments - 1);
  const float low = parameters_[segment], high = parameters_[segment + 1];
  float u = low + (high - low) * (scaled - static_cast<float>(segment));
  if (newtonSteps_ == 0) return cubic(cy1, cy2, solveInBracket(t, low, high, u));
  for (int step = 0; step < newtonSteps_; ++step) {
    u -= (cubic(cx1, cx2, u) - t) / cubicSlope(cx1, cx2, u);
  }
  return cubic(cy1, cy2, u);
}

// Newton steps kept inside [low, high], which holds the answer, halving it where a step leaves.
float Curve::solveInBracket(float t, float low, float high, float u) const {
  for (int step = 0; step < 12; ++step) {
    const float error = cubic(cx1, cx2, u) - t;
    if (std::fabs(error) < 2e-7f) break;  // near float precision: an angle error stays far below
                                          // what a long bone chain would show
    (error > 0 ? high : low) = u;
    const float slope = cubicSlope(cx1, cx2, u);
    const float next = slope > 1e-6f ? u - error / slope : low;
    u = next > low && next < high ? next : (low + high) / 2;
  }
  return u;
}

}  // namespace engine::skeleton
