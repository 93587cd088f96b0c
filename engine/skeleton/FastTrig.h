#pragma once

#include <cmath>

namespace engine::skeleton {

// Sine and cosine of an angle in degrees, to float precision, several times faster than the
// library calls: the angle is reduced to a quarter turn around 0 and both are Taylor series that
// are exact to 1e-8 there.
inline void sinCosDegrees(float degrees, float& sine, float& cosine) {
  if (!(std::fabs(degrees) < 1e6f)) {  // huge or not a number: let the library decide
    const double radians = static_cast<double>(degrees) * 0.017453292519943295;
    sine = static_cast<float>(std::sin(radians));
    cosine = static_cast<float>(std::cos(radians));
    return;
  }
  // The nearest quarter turn (a plain conversion: no library call, and no branch on the sign).
  const int quarter = static_cast<int>(degrees * (1 / 90.0f) + std::copysign(0.5f, degrees));
  const float r = (degrees - static_cast<float>(quarter) * 90.0f) * 0.017453292519943295f;
  const float r2 = r * r;
  // Coefficients as products, not divisions: this runs for every turning bone every frame.
  const float s = r * (1 + r2 * (-1 / 6.0f + r2 * (1 / 120.0f + r2 * (-1 / 5040.0f +
                                                                      r2 * (1 / 362880.0f)))));
  const float c = 1 + r2 * (-0.5f + r2 * (1 / 24.0f + r2 * (-1 / 720.0f + r2 * (1 / 40320.0f))));
  // Odd quarters swap sine and cosine; the signs follow the quarter (no branch: the quarter of
  // an animated angle changes unpredictably).
  const bool odd = (quarter & 1) != 0;
  sine = static_cast<float>(1 - (quarter & 2)) * (odd ? c : s);
  cosine = static_cast<float>(1 - ((quarter + 1) & 2)) * (odd ? s : c);
}

}  // namespace engine::skeleton
