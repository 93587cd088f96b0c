#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine::skeleton {

// Sine and cosine of angles in degrees, to float precision, several times faster than the
// library calls: the angle is reduced to a quarter turn around 0 and both are Taylor series that
// are exact to 1e-8 there. Four angles at a time, in vector registers; the angles must lie
// within 1e6 degrees (the one-angle form below hands the others to the library).
inline void sinCosDegrees4(const float* degrees, float* sine, float* cosine) {
  using Float4 = float __attribute__((vector_size(16)));
  using Int4 = std::int32_t __attribute__((vector_size(16)));
  using Bits4 = std::uint32_t __attribute__((vector_size(16)));
  Float4 d;
  std::memcpy(&d, degrees, sizeof d);
  // The nearest quarter turn: a plain conversion of the angle plus a half of its sign.
  const Bits4 signOfAngle = std::bit_cast<Bits4>(d) & 0x80000000u;
  const Float4 half = std::bit_cast<Float4>(std::bit_cast<Bits4>(Float4{} + 0.5f) | signOfAngle);
  const Int4 quarter = __builtin_convertvector(d * (1 / 90.0f) + half, Int4);
  const Float4 r = (d - __builtin_convertvector(quarter, Float4) * 90.0f) * 0.017453292519943295f;
  const Float4 r2 = r * r;
  // Coefficients as products, not divisions: this runs for every turning bone every frame.
  const Float4 s = r * (1 + r2 * (-1 / 6.0f + r2 * (1 / 120.0f + r2 * (-1 / 5040.0f +
                                                                       r2 * (1 / 362880.0f)))));
  const Float4 c = 1 + r2 * (-0.5f + r2 * (1 / 24.0f + r2 * (-1 / 720.0f + r2 * (1 / 40320.0f))));
  // Odd quarters swap sine and cosine; the signs follow the quarter (bit masks, no branch: the
  // quarter of an animated angle changes unpredictably).
  const Bits4 q = std::bit_cast<Bits4>(quarter);
  const Bits4 odd = 0u - (q & 1u);
  const Bits4 sBits = std::bit_cast<Bits4>(s), cBits = std::bit_cast<Bits4>(c);
  const Bits4 sineBits = ((cBits & odd) | (sBits & ~odd)) ^ ((q & 2u) << 30);
  const Bits4 cosineBits = ((sBits & odd) | (cBits & ~odd)) ^ (((q + 1u) & 2u) << 30);
  std::memcpy(sine, &sineBits, sizeof sineBits);
  std::memcpy(cosine, &cosineBits, sizeof cosineBits);
}

inline void sinCosDegrees(float degrees, float& sine, float& cosine) {
  if (!(std::fabs(degrees) < 1e6f)) {  // huge or not a number: let the library decide
    const double radians = static_cast<double>(degrees) * 0.017453292519943295;
    sine = static_cast<float>(std::sin(radians));
    cosine = static_cast<float>(std::cos(radians));
    return;
  }
  const float angles[4] = {degrees, 0, 0, 0};
  float sines[4], cosines[4];
  sinCosDegrees4(angles, sines, cosines);
  sine = sines[0], cosine = cosines[0];
}

}  // namespace engine::skeleton
