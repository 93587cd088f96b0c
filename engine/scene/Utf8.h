#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 to code points and back. Malformed bytes (stray continuation bytes, truncated or
// overlong sequences, surrogates, values past U+10FFFF) each become U+FFFD.
class Utf8 {
 public:
  static constexpr char32_t kReplacement = 0xFFFD;

  static std::u32string decode(std::string_view text);
  static std::string encode(std::u32string_view text);
};

}  // namespace engine
