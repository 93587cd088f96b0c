/*
 * Breaks text into lines and gives each visible glyph a rectangle in its page picture and one in
 * the text box, where y goes up from the bottom. Line widths come from measure and positions from
 * placeLine, so both must advance the pen by the same rule: kerning with the previous known
 * character, then xAdvance. Characters the font lacks take no room and are reported in one log
 * line per layout.
 */
#include "engine/scene/BMFontLayout.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/BMFontConfiguration.h"
#include "engine/scene/LineBreaker.h"
#include "engine/scene/Utf8.h"

namespace engine {
namespace {

void logMissing(const std::vector<char32_t>& missing) {
  if (missing.empty()) return;
  const std::string first = Utf8::encode(std::u32string(1, missing.front()));
  MB_LOGW("bmfont", "%zu characters missing from the font, the first U+%04X '%s'", missing.size(),
          static_cast<unsigned>(missing.front()), first.c_str());
}

// Places one line's glyphs with its pen starting at x; top is the line's top edge (y up).
void placeLine(const BMFontConfiguration& font, std::u32string_view line, float x, float top,
               BMFontTextLayout& out, std::vector<char32_t>& missing) {
  char32_t previous = 0;
  for (char32_t c : line) {
    const BMFontChar* glyph = font.character(c);
    if (!glyph) {
      // The pen and previous stay as they are, so the characters around a missing one are kerned
      // as neighbours.
      missing.push_back(c);
      continue;
    }
    x += static_cast<float>(font.kerning(previous, c));
    previous = c;
    if (glyph->width > 0 && glyph->height > 0) {
      // yOffset counts down from the line's top while y goes up: with top 100, yOffset 5 and
      // height 20, the rectangle starts at y 75.
      const float glyphTop = top - static_cast<float>(glyph->yOffset);
      const float w = static_cast<float>(glyph->width), h = static_cast<float>(glyph->height);
      out.glyphs.push_back({c, glyph->page,
                            Rect(static_cast<float>(glyph->x), static_cast<float>(glyph->y), w, h),
                            Rect(x + static_cast<float>(glyph->xOffset), glyphTop - h, w, h)});
    }
    x += static_cast<float>(glyph->xAdvance);
  }
}

}  // namespace

float BMFontLayout::measure(const BMFontConfiguration& font, std::u32string_view line) {
  float width = 0;
  char32_t previous = 0;
  for (char32_t c : line) {
    const BMFontChar* glyph = font.character(c);
    if (!glyph) continue;
    width += static_cast<float>(font.kerning(previous, c) + glyph->xAdvance);
    previous = c;
  }
  return width;
}

BMFontTextLayout BMFontLayout::layout(const BMFontConfiguration& font, std::u32string_view text,
                                      TextHAlignment alignment, float width) {
  auto measureLine = [&font](std::u32string_view line) { return measure(font, line); };
  const std::vector<std::u32string> lines = LineBreaker::breakLines(text, width, measureLine);
  std::vector<float> widths;
  for (const auto& line : lines) widths.push_back(measureLine(line));
  const float widest = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());

  BMFontTextLayout out;
  const float lineHeight = static_cast<float>(font.lineHeight());
  // Without a given width the box is as wide as the widest line.
  out.size = Size(width > 0 ? width : widest, lineHeight * static_cast<float>(lines.size()));
  std::vector<char32_t> missing;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const float x = alignmentOffset(alignment, out.size.width, widths[i]);
    // The first line is at the top: three lines of height 20 have their tops at 60, 40 and 20.
    placeLine(font, lines[i], x, out.size.height - lineHeight * static_cast<float>(i), out, missing);
  }
  logMissing(missing);
  return out;
}

}  // namespace engine
