#pragma once

#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/TextAlignment.h"

namespace engine {

class BMFontConfiguration;

// Where each glyph of a bitmap-font text goes.
struct PlacedGlyph {
  char32_t character = 0;
  int page = 0;
  Rect source;  // pixels of the page picture, y down from its top
  Rect target;  // label space: origin at the bottom left of the text block, y up
};

struct BMFontTextLayout {
  std::vector<PlacedGlyph> glyphs;  // glyphs without pixels (spaces) are left out
  Size size;                        // the text block: lines x line height, box or widest line
};

// Lays out text in lines of the font's line height. With a width > 0 lines wrap at it and
// align within it; without, they align within the widest line. Characters the font lacks take
// no room (they are logged once per layout).
class BMFontLayout {
 public:
  static BMFontTextLayout layout(const BMFontConfiguration& font, std::u32string_view text,
                                 TextHAlignment alignment, float width);
  // The advance of a line: xadvance of each character plus the kerning of each pair.
  static float measure(const BMFontConfiguration& font, std::u32string_view line);
};

}  // namespace engine
