/*
 * Maps linear progress t to eased progress with stateless functions. Many families define only
 * their "in" curve in full: the "out" curve is that curve turned about the centre, 1 - in(1 - t),
 * and inOut() joins the two halves. The elastic curves share elasticWave(), and the bounce curves
 * all derive from bounceOut().
 */
#include "engine/scene/Easing.h"

#include <cmath>

#include "engine/base/Geometry.h"

namespace engine::easing {
namespace {
constexpr float kBackOvershoot = 1.70158f;

// Mirrors an "in" curve into the matching "in-out" curve.
template <typename In>
float inOut(float t, In in) {
  // The second half replays the curve backwards from the end, so both halves meet at 0.5. With
  // quadraticIn, t = 0.75 gives 1 - 0.25 / 2 = 0.875.
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

// The quarter-period shift makes the sine -1 at t = 0, where the power is 1; elasticIn and
// elasticOut rely on that to land on 1 and 0. The period must not be zero.
float elasticWave(float t, float period) {
  float shift = period / 4;
  return std::pow(2.0f, 10 * t) * std::sin((t - shift) * 2 * kPi / period);
}
}  // namespace

float rateIn(float t, float rate) { return std::pow(t, rate); }
float rateOut(float t, float rate) { return std::pow(t, 1 / rate); }
float rateInOut(float t, float rate) {
  return inOut(t, [rate](float x) { return std::pow(x, rate); });
}

float sineIn(float t) { return 1 - std::cos(t * kPi / 2); }
float sineOut(float t) { return std::sin(t * kPi / 2); }
float sineInOut(float t) { return (1 - std::cos(t * kPi)) / 2; }

float quadraticIn(float t) { return t * t; }
float quadraticOut(float t) { return t * (2 - t); }
float quadraticInOut(float t) { return inOut(t, quadraticIn); }

float cubicIn(float t) { return t * t * t; }
float cubicOut(float t) { return 1 - cubicIn(1 - t); }
float cubicInOut(float t) { return inOut(t, cubicIn); }

float quarticIn(float t) { return t * t * t * t; }
float quarticOut(float t) { return 1 - quarticIn(1 - t); }
float quarticInOut(float t) { return inOut(t, quarticIn); }

float quinticIn(float t) { return t * t * t * t * t; }
float quinticOut(float t) { return 1 - quinticIn(1 - t); }
float quinticInOut(float t) { return inOut(t, quinticIn); }

// Without the guard the curve would start at 2^-10, about 0.001, instead of 0.
float exponentialIn(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1)); }
float exponentialOut(float t) { return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }
float exponentialInOut(float t) { return inOut(t, exponentialIn); }

float circleIn(float t) { return 1 - std::sqrt(1 - t * t); }
float circleOut(float t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
float circleInOut(float t) { return inOut(t, circleIn); }

float elasticIn(float t, float period) {
  // The wave has only decayed to about a thousandth at the far end, so both ends are returned
  // exactly.
  if (t <= 0 || t >= 1) return t;
  return -elasticWave(t - 1, period);
}
float elasticOut(float t, float period) {
  if (t <= 0 || t >= 1) return t;
  return 1 + elasticWave(-t, period);
}
float elasticInOut(float t, float period) {
  return inOut(t, [period](float x) { return elasticIn(x, period); });
}

// Negative until t = 1.70158 / 2.70158, about 0.63, with a dip of about 0.1 below the start.
float backIn(float t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }
float backOut(float t) {
  float u = t - 1;
  return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
}
float backInOut(float t) { return inOut(t, backIn); }

float bounceOut(float t) {
  // Since k = w * w, each parabola reaches 1 where it meets the next: the second is centred at 1.5
  // / w, and half a unit away gives 0.25 + 0.75.
  constexpr float k = 7.5625f, w = 2.75f;
  if (t < 1 / w) return k * t * t;
  if (t < 2 / w) { t -= 1.5f / w; return k * t * t + 0.75f; }
  if (t < 2.5f / w) { t -= 2.25f / w; return k * t * t + 0.9375f; }
  t -= 2.625f / w;
  return k * t * t + 0.984375f;
}
float bounceIn(float t) { return 1 - bounceOut(1 - t); }
float bounceInOut(float t) { return inOut(t, bounceIn); }

float cubicBezier(float t, float a, float b, float c, float d) {
  float u = 1 - t;
  return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

}  // namespace engine::easing
