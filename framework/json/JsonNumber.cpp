#include "framework/json/JsonNumber.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace zf {

namespace {

constexpr int kPowerTableMin = -64;  // (float)1e-64 is already 0
constexpr int kPowerTableMax = 64;   // (float)1e64 is already infinity
constexpr std::int64_t kExponentCap = 1'000'000'000'000'000;  // far beyond any input length
// Below this an integer accumulator gives exactly the float value n * 10 + digit would give.
constexpr std::uint32_t kExactAccumulatorLimit = 1'677'720;

bool isDigit(const char* p, const char* end) {
  return p < end && static_cast<unsigned>(*p - '0') < 10;
}

// 10^k computed in double precision and narrowed, for every k whose result is not 0 or infinity.
float powerOfTen(std::int64_t k) {
  static const auto table = [] {
    std::array<float, kPowerTableMax - kPowerTableMin + 1> powers{};
    for (int i = kPowerTableMin; i <= kPowerTableMax; ++i)
      powers[i - kPowerTableMin] = static_cast<float>(std::pow(10.0, i));
    return powers;
  }();
  if (k < kPowerTableMin) return 0.0f;
  if (k > kPowerTableMax) return INFINITY;
  return table[static_cast<std::size_t>(k - kPowerTableMin)];
}

// n = n * 10 + digit for each digit, in float; exact integer steps while the float would be exact.
const char* accumulateDigits(const char* p, const char* end, float* n) {
  if (*n < 16777216.0f) {
    auto exact = static_cast<std::uint32_t>(*n);
    while (exact <= kExactAccumulatorLimit && isDigit(p, end)) exact = exact * 10 + (*p++ - '0');
    *n = static_cast<float>(exact);
  }
  while (isDigit(p, end)) *n = *n * 10.0f + static_cast<float>(*p++ - '0');
  return p;
}

const char* readExponent(const char* p, const char* end, std::int64_t* exponent) {
  std::int64_t sign = 1;
  if (p < end && *p == '+') {
    ++p;
  } else if (p < end && *p == '-') {
    sign = -1;
    ++p;
  }
  std::int64_t magnitude = 0;
  for (; isDigit(p, end); ++p) {
    if (magnitude < kExponentCap) magnitude = magnitude * 10 + (*p - '0');
  }
  *exponent = sign * magnitude;
  return p;
}

// The number of [begin, end) read in double precision and rounded once to float: for the inputs
// whose single-precision steps overflow or underflow on the way to a value a float can hold.
// Beyond double's range it is infinite or zero as its decimal magnitude (about the power of ten
// of its first digit) says.
float readInDoublePrecision(const char* begin, const char* end, float sign, std::int64_t magnitude) {
  double value = 0;
  if (std::from_chars(begin, end, value).ec != std::errc()) return sign * (magnitude > 0 ? INFINITY : 0.0f);
  if (std::fabs(value) > FLT_MAX) return sign * INFINITY;
  return static_cast<float>(value);
}

}  // namespace

const char* readJsonNumber(const char* p, const char* end, float* value) {
  const char* begin = p;
  float sign = 1.0f;
  if (p < end && *p == '-') {
    sign = -1.0f;
    ++p;
  }
  if (p < end && *p == '0') ++p;
  float n = 0.0f;
  const char* integer = p;
  if (p < end && *p >= '1' && *p <= '9') p = accumulateDigits(p, end, &n);
  std::int64_t magnitude = p - integer;
  std::int64_t scale = 0;
  if (p < end && *p == '.' && isDigit(p + 1, end)) {
    const char* fraction = ++p;
    p = accumulateDigits(p, end, &n);
    scale = -std::min<std::int64_t>(p - fraction, kExponentCap);
    if (magnitude == 0) magnitude = -(std::find_if(fraction, p, [](char c) { return c != '0'; }) - fraction);
  }
  std::int64_t exponent = 0;
  if (p < end && (*p == 'e' || *p == 'E')) p = readExponent(p + 1, end, &exponent);
  if (n == 0.0f) {
    *value = sign * 0.0f;  // whatever the exponent
    return p;
  }
  *value = sign * n * powerOfTen(scale + exponent);
  if (!std::isfinite(*value) || std::fabs(*value) < FLT_MIN)
    *value = readInDoublePrecision(begin, p, sign, magnitude + exponent);
  return p;
}

int truncateJsonNumber(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return INT_MAX;
  if (value <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace zf
