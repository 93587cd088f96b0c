#pragma once

#include <string>

// Conversions between UTF-8 and UTF-16 that never fail: a byte sequence that is not UTF-8
// (overlong forms, encoded surrogates, values above U+10FFFF, cut sequences) and a lone surrogate
// become U+FFFD, so the result is always valid.
class Utf16 {
 public:
  static std::u16string toUtf16(const std::string& utf8);
  static std::string toUtf8(const std::u16string& utf16);
};
