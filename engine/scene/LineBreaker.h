#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Breaks text into lines for labels: always at '\n', and, when a width is given, at the last space
// before a line would grow wider than it (the space is dropped). A word wider than the width on
// its own is broken between characters. Widths are whatever unit `measure` returns.
class LineBreaker {
 public:
  using Measure = std::function<float(std::u32string_view)>;

  // maxWidth <= 0: no limit, lines end only at '\n'.
  static std::vector<std::u32string> breakLines(std::u32string_view text, float maxWidth,
                                                const Measure& measure);
};

}  // namespace engine
