#include "framework/json/JsonNumber.h"

#include <algorithm>
#include <array>
#include <climits>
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

}  // namespace

const char* readJsonNumber(const char* p, const char* end, float* value) {
  float sign = 1.0f;
  if (p < end && *p == '-') {
    sign = -1.0f;
    ++p;
  }
  if (p < end && *p == '0') ++p;
  float n = 0.0f;
  if (p < end && *p >= '1' && *p <= '9') p = accumulateDigits(p, end, &n);
  std::int64_t scale = 0;
  if (p < end && *p == '.' && isDigit(p + 1, end)) {
    const char* fraction = ++p;
    p = accumulateDigits(p, end, &n);
    scale = -std::min<std::int64_t>(p - fraction, kExponentCap);
  }
  std::int64_t exponent = 0;
  if (p < end && (*p == 'e' || *p == 'E')) p = readExponent(p + 1, end, &exponent);
  *value = sign * n * powerOfTen(scale + exponent);
  return p;
}

int truncateJsonNumber(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return INT_MAX;
  if (value <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace zf
