#pragma once

namespace engine::easing {

// Easing curves: progress t in [0, 1] to eased progress, with f(0) = 0 and f(1) = 1. Back and
// elastic curves leave [0, 1] in between. "In" curves start slowly, "Out" curves end slowly.

float rateIn(float t, float rate);  // t^rate
float rateOut(float t, float rate);  // t^(1/rate)
float rateInOut(float t, float rate);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

float quadraticIn(float t);
float quadraticOut(float t);
float quadraticInOut(float t);

float cubicIn(float t);
float cubicOut(float t);
float cubicInOut(float t);

float quarticIn(float t);
float quarticOut(float t);
float quarticInOut(float t);

float quinticIn(float t);
float quinticOut(float t);
float quinticInOut(float t);

float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);

float circleIn(float t);
float circleOut(float t);
float circleInOut(float t);

// Period in units of the whole progress; 0.3 is the usual spring.
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);

float backIn(float t);
float backOut(float t);
float backInOut(float t);

float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

// A cubic Bezier in the progress: (1-t)^3 a + 3t(1-t)^2 b + 3t^2(1-t) c + t^3 d. Unlike the
// curves above it starts at a and ends at d.
float cubicBezier(float t, float a, float b, float c, float d);

}  // namespace engine::easing
