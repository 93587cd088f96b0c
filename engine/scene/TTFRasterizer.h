#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/TextAlignment.h"

namespace engine {

struct TTFTextStyle {
  std::string fontName = "Arial";  // a font file, or a family name (all map to the bundled font)
  float fontSize = 12;             // pixels from the top of the tallest glyph to the lowest
  Size dimensions;                 // the text box; a zero width never wraps, a zero height fits
  TextHAlignment hAlignment = TextHAlignment::Left;
  TextVAlignment vAlignment = TextVAlignment::Top;
};

// Text drawn in white, premultiplied RGBA, rows top-down; tinted when drawn.
struct TextBitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Draws text with SDL2_ttf. A font name ending in .ttf, .otf or .ttc names a font file among the
// resources; every other name ("Arial" and any family name) stands for the bundled sans-serif
// font: "fonts/arial.ttf" of the resources, else Liberation Sans from the system. Fonts stay open per file and size until
// `closeFonts`. Main thread only.
class TTFRasterizer {
 public:
  // The font file a name stands for; "" when not even the bundled font is there.
  static std::string fontPathFor(const std::string& fontName);
  // Null (with a log line) when no font opens. An empty text gives an empty bitmap.
  static std::optional<TextBitmap> render(const std::string& text, const TTFTextStyle& style);
  static void closeFonts();
};

}  // namespace engine
