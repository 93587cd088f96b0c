#include "engine/skeleton/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine::skeleton {
namespace {

// One coordinate of the cubic Bezier through 0, p1, p2, 1 at parameter u, and its derivative.
float cubic(float p1, float p2, float u) {
  const float v = 1 - u;
  return 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u;
}

float cubicSlope(float p1, float p2, float u) {
  const float v = 1 - u;
  return 3 * v * v * p1 + 6 * v * u * (p2 - p1) + 3 * u * u * (1 - p2);
}

// The least dx/du over [0, 1], sampled finely enough for the choice of solver it serves.
float leastSlope(float p1, float p2) {
  float least = cubicSlope(p1, p2, 0);
  for (int i = 1; i <= 64; ++i) least = std::min(least, cubicSlope(p1, p2, i / 64.0f));
  return least;
}

float clampUnit(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

}  // namespace

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
  Curve curve{Kind::Bezier, clampUnit(cx1), std::isfinite(cy1) ? cy1 : 0, clampUnit(cx2),
              std::isfinite(cy2) ? cy2 : 1};
  for (int i = 1; i < kTableSegments; ++i) {
    curve.parameters[i] = curve.parameterByBisection(static_cast<float>(i) / kTableSegments);
  }
  curve.parameters[kTableSegments] = 1;  // and parameters[0] = 0: the ends are exact
  const float steepness = leastSlope(curve.cx1, curve.cx2);
  curve.newtonSteps = steepness >= 0.7f ? 1 : (steepness >= 0.3f ? 2 : 0);
  return curve;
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

// Guesses u with x(u) = t linearly between the table's entries around t, improves it by Newton
// steps, then answers y(u).
float Curve::solveBezier(float t) const {
  const float scaled = t * kTableSegments;
  const int segment = std::min(static_cast<int>(scaled), kTableSegments - 1);
  const float low = parameters[segment], high = parameters[segment + 1];
  float u = low + (high - low) * (scaled - static_cast<float>(segment));
  if (newtonSteps == 0) return cubic(cy1, cy2, solveInBracket(t, low, high, u));
  for (int step = 0; step < newtonSteps; ++step) u -= (cubic(cx1, cx2, u) - t) / cubicSlope(cx1, cx2, u);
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
