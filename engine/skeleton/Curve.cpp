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
  return {Kind::Bezier, clampUnit(cx1), std::isfinite(cy1) ? cy1 : 0, clampUnit(cx2),
          std::isfinite(cy2) ? cy2 : 1};
}

float Curve::apply(float t) const {
  switch (kind) {
    case Kind::Linear: return t;
    case Kind::Stepped: return 0;
    case Kind::Bezier: return solveBezier(clampUnit(t));
  }
  return t;
}

// Finds u with x(u) = t by Newton steps kept inside a shrinking bracket (x is monotonic because
// the control x values lie in [0, 1]), then answers y(u).
float Curve::solveBezier(float t) const {
  float low = 0, high = 1, u = t;
  for (int step = 0; step < 16; ++step) {
    const float error = cubic(cx1, cx2, u) - t;
    if (std::fabs(error) < 1e-7f) break;
    (error > 0 ? high : low) = u;
    const float slope = cubicSlope(cx1, cx2, u);
    const float next = slope > 1e-6f ? u - error / slope : low;
    u = next > low && next < high ? next : (low + high) / 2;
  }
  return cubic(cy1, cy2, u);
}

}  // namespace engine::skeleton
