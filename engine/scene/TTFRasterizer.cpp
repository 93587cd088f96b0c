/*
 * Turns text into a bitmap of premultiplied white coverage using SDL_ttf. The render method
 * resolves the font name to a path, takes the open font from a cache shared by the whole process,
 * breaks the text into lines with the same width function that later aligns them, and draws line
 * after line into a zeroed canvas. Fonts stay open until closeFonts, which also shuts the library
 * down; a later render can start it again.
 */
#include "engine/scene/TTFRasterizer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <string_view>
#include <utility>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/LineBreaker.h"
#include "engine/scene/Utf8.h"

namespace engine {
namespace {

constexpr const char* kTag = "label";
// Where Debian's fonts-liberation2 (and the older fonts-liberation) put the Arial stand-in.
constexpr const char* kSystemFonts[] = {
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
};

// Keyed by path and size, since an SDL_ttf font is opened at one size. The map is built on first
// use.
std::map<std::pair<std::string, int>, TTF_Font*>& openFonts() {
  static std::map<std::pair<std::string, int>, TTF_Font*> fonts;
  return fonts;
}

// The resource tree may carry the stand-in itself.
constexpr const char* kBundledFont = "fonts/arial.ttf";

bool hasFontExtension(const std::string& name) {
  auto endsWith = [&name](std::string_view end) {
    return name.size() >= end.size() &&
           std::equal(end.rbegin(), end.rend(), name.rbegin(), [](char a, char b) { return a == std::tolower(b); });
  };
  return endsWith(".ttf") || endsWith(".otf") || endsWith(".ttc");
}

std::string resourceFont(const std::string& name) {
  const FileUtils* files = FileUtils::getInstance();
  return files->isFileExist(name) ? files->fullPathForFilename(name) : "";
}

bool isSystemFile(const char* path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

TTF_Font* openFont(const std::string& path, int size) {
  if (auto found = openFonts().find({path, size}); found != openFonts().end()) return found->second;
  // The library starts on first need; a failure here or below is not cached, so the next call
  // tries again.
  if (!TTF_WasInit() && TTF_Init() != 0) {
    MB_LOGE(kTag, "SDL_ttf does not start: %s", TTF_GetError());
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFont(path.c_str(), size);
  if (!font) {
    MB_LOGW(kTag, "font %s does not open: %s", path.c_str(), TTF_GetError());
    return nullptr;
  }
  openFonts().emplace(std::make_pair(path, size), font);
  return font;
}

int textWidth(TTF_Font* font, std::u32string_view line) {
  int width = 0, height = 0;
  if (line.empty() || TTF_SizeUTF8(font, Utf8::encode(line).c_str(), &width, &height) != 0) return 0;
  return width;
}

// Copies a rendered line's coverage into the canvas at (left, top), clipped to the canvas.
void blitCoverage(SDL_Surface* line, int left, int top, TextBitmap& canvas) {
  SDL_LockSurface(line);
  const auto* pixels = static_cast<const std::uint8_t*>(line->pixels);
  // Starting at -top skips the rows above the canvas: with top = -3 and a canvas 10 high, y starts
  // at 3, which lands on row 0, and stops once top + y reaches 10. Columns are clipped the same
  // way.
  for (int y = std::max(0, -top); y < line->h && top + y < canvas.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * line->pitch);
    for (int x = std::max(0, -left); x < line->w && left + x < canvas.width; ++x) {
      const auto alpha = static_cast<std::uint8_t>(row[x] >> 24);  // ARGB8888
      std::uint8_t* out = &canvas.rgba[(static_cast<std::size_t>(top + y) * canvas.width + left + x) * 4];
      const std::uint8_t coverage = std::max(out[3], alpha);  // lines may overlap by a pixel
      // All four bytes get the coverage, which is white premultiplied by its alpha: 128 becomes
      // (128, 128, 128, 128).
      std::fill(out, out + 4, coverage);
    }
  }
  SDL_UnlockSurface(line);
}

void drawLine(TTF_Font* font, std::u32string_view line, int left, int top, TextBitmap& canvas) {
  if (line.empty()) return;
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, Utf8::encode(line).c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) {
    MB_LOGW(kTag, "text does not render: %s", TTF_GetError());
    return;
  }
  blitCoverage(rendered, left, top, canvas);
  SDL_FreeSurface(rendered);
}

int pixels(float units) { return static_cast<int>(std::ceil(std::max(0.0f, units))); }

}  // namespace

// Tries the named resource file, then the bundled font, then the system paths in order; the result
// is empty when none exists. A name without a font extension goes straight to the bundled font,
// with no warning.
std::string TTFRasterizer::fontPathFor(const std::string& fontName) {
  if (hasFontExtension(fontName)) {
    if (std::string path = resourceFont(fontName); !path.empty()) return path;
    MB_LOGW(kTag, "no font file %s: using the bundled font", fontName.c_str());
  }
  if (std::string path = resourceFont(kBundledFont); !path.empty()) return path;
  for (const char* path : kSystemFonts) {
    if (isSystemFile(path)) return path;
  }
  return "";
}

std::optional<TextBitmap> TTFRasterizer::render(const std::string& text, const TTFTextStyle& style) {
  const std::string path = fontPathFor(style.fontName);
  // The size is rounded before it becomes part of the cache key: 12.6 and 13.2 share the font at
  // 13, and 0.3 is raised to 1.
  TTF_Font* font = path.empty() ? nullptr : openFont(path, std::max(1, static_cast<int>(std::lround(style.fontSize))));
  if (!font) {
    MB_LOGE(kTag, "no font for \"%s\": install fonts-liberation2", style.fontName.c_str());
    return std::nullopt;
  }
  auto measure = [font](std::u32string_view line) { return static_cast<float>(textWidth(font, line)); };
  const auto lines = LineBreaker::breakLines(Utf8::decode(text), style.dimensions.width, measure);
  std::vector<int> widths;
  for (const auto& line : lines) widths.push_back(textWidth(font, line));
  const int lineSkip = TTF_FontLineSkip(font);
  const int blockWidth = *std::max_element(widths.begin(), widths.end());
  // With a line skip of 20, three lines make a block of 60, and line i starts 20 * i below
  // blockTop.
  const int blockHeight = lineSkip * static_cast<int>(lines.size());

  TextBitmap canvas;
  canvas.width = style.dimensions.width > 0 ? pixels(style.dimensions.width) : blockWidth;
  canvas.height = style.dimensions.height > 0 ? pixels(style.dimensions.height) : blockHeight;
  // Having nothing to show is not a failure: it gives a default bitmap, while nullopt is kept for
  // a missing font.
  if (text.empty() || canvas.width == 0 || canvas.height == 0) return TextBitmap{};
  canvas.rgba.assign(static_cast<std::size_t>(canvas.width) * canvas.height * 4, 0);
  const auto blockTop = static_cast<int>(alignmentOffset(style.vAlignment, canvas.height, blockHeight));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto left = static_cast<int>(alignmentOffset(style.hAlignment, canvas.width, widths[i]));
    drawLine(font, lines[i], left, blockTop + lineSkip * static_cast<int>(i), canvas);
  }
  return canvas;
}

void TTFRasterizer::closeFonts() {
  // Fonts are closed before TTF_Quit, as SDL_ttf requires, and the map is then emptied so openFont
  // cannot hand out a closed font.
  for (auto& [key, font] : openFonts()) TTF_CloseFont(font);
  openFonts().clear();
  if (TTF_WasInit()) TTF_Quit();
}

}  // namespace engine
