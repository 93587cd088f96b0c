#pragma once

namespace zf {

// Reads the number that starts at p (a minus sign or a digit) in single precision and returns the
// first byte after it; never reads at or past end. Lenient: one leading zero is skipped ("0123" is
// 123), a dot without a digit after it ends the number, an exponent may have no digits. Where the
// single-precision steps would overflow or underflow (many digits, a value near the float limits,
// a zero with a large exponent) the value is read in double precision and rounded once.
const char* readJsonNumber(const char* p, const char* end, float* value);

// value truncated toward zero; saturated at the int range, 0 for NaN.
int truncateJsonNumber(float value);

}  // namespace zf
