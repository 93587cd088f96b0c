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

float clampUnit(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

}  // namespace

Curve Curve::bezier(float cx1, float cy1, float cx2, float cy2) {
  Curve curve{Kind::Bezier, clampUnit(cx1), std::isfinite(cy1) ? cy1 : 0, clampUnit(cx2),
              std::isfinite(cy2) ? cy2 : 1};
  for (int i = 0; i < 7; ++i) {
    curve.samples[i] = cubic(curve.cx1, curve.cx2, static_cast<float>(i + 1) / 8);
  }
  return curve;
}

// Finds u with x(u) = t by Newton steps kept inside a shrinking bracket (x is monotonic because
// the control x values lie in [0, 1]), starting in the eighth of the curve the samples give,
// then answers y(u).
float Curve::solveBezier(float t) const {
  int eighth = 0;
  while (eighth < 7 && samples[eighth] < t) ++eighth;
  const float x0 = eighth == 0 ? 0 : samples[eighth - 1], x1 = eighth == 7 ? 1 : samples[eighth];
  float low = static_cast<float>(eighth) / 8, high = low + 0.125f;
  float u = low + (x1 > x0 ? (t - x0) / (x1 - x0) : 0) * 0.125f;
  for (int step = 0; step < 12; ++step) {
    const float error = cubic(cx1, cx2, u) - t;
    if (std::fabs(error) < 2e-7f) break;  // near float precision: an angle error stays far below
                                          // what a long bone chain would show
    (error > 0 ? high : low) = u;
    const float slope = cubicSlope(cx1, cx2, u);
    const float next = slope > 1e-6f ? u - error / slope : low;
    u = next > low && next < high ? next : (low + high) / 2;
  }
  return cubic(cy1, cy2, u);
}

}  // namespace engine::skeleton
