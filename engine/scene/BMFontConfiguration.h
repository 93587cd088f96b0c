#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// One character of a bitmap font, in pixels of its page picture (y down from the top).
struct BMFontChar {
  int x = 0, y = 0, width = 0, height = 0;
  int xOffset = 0, yOffset = 0;  // from the pen position and the top of the line
  int xAdvance = 0;
  int page = 0;
};

// A bitmap font read from the text form of the .fnt format (see docs/formats/bmfont.md).
class BMFontConfiguration {
 public:
  static constexpr int kMaxPages = 64;

  // Null (with a log line naming `name`) when the text is no usable font: no common line, a line
  // height that is not positive, no page, or no character.
  static std::optional<BMFontConfiguration> parse(std::string_view text, const std::string& name = "");
  // Read once per resource name (through FileUtils) and shared; null when the file cannot be read
  // or is no font.
  static std::shared_ptr<const BMFontConfiguration> cached(const std::string& path);
  static void purgeCache();

  const std::string& face() const { return face_; }
  int fontSize() const { return fontSize_; }
  int lineHeight() const { return lineHeight_; }
  int base() const { return base_; }
  const std::map<int, std::string>& pages() const { return pages_; }  // id -> picture file
  const BMFontChar* character(char32_t id) const;  // null when the font lacks it
  std::size_t characterCount() const { return chars_.size(); }
  int kerning(char32_t first, char32_t second) const;  // 0 when no pair is listed

 private:
  void readLine(std::string_view line);

  std::string face_;
  int fontSize_ = 0;
  int lineHeight_ = 0;
  int base_ = 0;
  bool hasCommon_ = false;
  std::map<int, std::string> pages_;
  std::unordered_map<char32_t, BMFontChar> chars_;
  std::unordered_map<std::uint64_t, int> kernings_;  // (first << 32 | second) -> amount
};

}  // namespace engine
