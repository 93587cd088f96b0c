/*
 * Turns the text of a bitmap font into lookup tables and shares the result by path. parse cuts the
 * text at newlines, and readLine splits each line into a tag and attributes and files it by tag.
 * Unknown tags, and page, char or kerning lines without usable ids, are skipped; only after the
 * last line does parse decide whether enough was found. cached adds the file reading and a map
 * that stores successful results only.
 */
#include "engine/scene/BMFontConfiguration.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "bmfont";
constexpr char32_t kMaxCodePoint = 0x10FFFF;

// '\r' counts as blank, so files with CRLF line ends parse the same.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The attributes of one line: `tag key=value key="quoted value" ...`.
class FntLine {
 public:
  // The tag and attributes are views into the line, so the text must outlive this object.
  explicit FntLine(std::string_view line) {
    std::size_t at = 0;
    tag_ = word(line, at);
    while (at < line.size()) readAttribute(line, at);
  }
  std::string_view tag() const { return tag_; }
  std::optional<int> integer(std::string_view key) const {
    const auto value = text(key);
    int parsed = 0;
    if (!value) return std::nullopt;
    const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), parsed);
    // The whole value must be a number that fits an int: `12px`, an empty value and an overflow
    // all give nothing, and so does a leading '+'.
    if (error != std::errc() || end != value->data() + value->size()) return std::nullopt;
    return parsed;
  }
  int integerOr(std::string_view key, int fallback) const { return integer(key).value_or(fallback); }
  std::optional<std::string_view> text(std::string_view key) const {
    for (const auto& [k, v] : attributes_) {
      // The first of several equal keys wins.
      if (k == key) return v;
    }
    return std::nullopt;
  }

 private:
  static void skipBlanks(std::string_view line, std::size_t& at) {
    while (at < line.size() && isBlank(line[at])) ++at;
  }
  static std::string_view word(std::string_view line, std::size_t& at) {
    skipBlanks(line, at);
    const std::size_t start = at;
    while (at < line.size() && !isBlank(line[at]) && line[at] != '=') ++at;
    return line.substr(start, at - start);
  }
  void readAttribute(std::string_view line, std::size_t& at) {
    const std::string_view key = word(line, at);
    // The '=' must touch the key: `x = 5` yields no attribute x.
    if (at >= line.size() || line[at] != '=') {
      if (key.empty()) ++at;  // a stray '=' or trailing blanks
      return;
    }
    ++at;
    attributes_.emplace_back(key, value(line, at));
  }
  static std::string_view value(std::string_view line, std::size_t& at) {
    if (at < line.size() && line[at] == '"') {
      const std::size_t start = ++at;
      // find gives npos for a missing closing quote, and min then takes the rest of the line.
      // Blanks and '=' inside quotes belong to the value.
      const std::size_t end = std::min(line.find('"', start), line.size());
      at = std::min(end + 1, line.size());
      return line.substr(start, end - start);
    }
    const std::size_t start = at;
    while (at < line.size() && !isBlank(line[at])) ++at;
    return line.substr(start, at - start);
  }

  std::string_view tag_;
  std::vector<std::pair<std::string_view, std::string_view>> attributes_;
};

std::uint64_t kerningKey(char32_t first, char32_t second) {
  // Widened before the shift, which would be undefined on a 32-bit value. The order counts: (1, 2)
  // and (2, 1) give different keys.
  return (static_cast<std::uint64_t>(first) << 32) | second;
}

std::optional<char32_t> codePoint(std::optional<int> id) {
  if (!id || *id < 0 || static_cast<char32_t>(*id) > kMaxCodePoint) return std::nullopt;
  return static_cast<char32_t>(*id);
}

std::optional<BMFontChar> readChar(const FntLine& line) {
  BMFontChar c;
  c.x = line.integerOr("x", 0);
  c.y = line.integerOr("y", 0);
  c.width = line.integerOr("width", 0);
  c.height = line.integerOr("height", 0);
  c.xOffset = line.integerOr("xoffset", 0);
  c.yOffset = line.integerOr("yoffset", 0);
  c.xAdvance = line.integerOr("xadvance", 0);
  c.page = line.integerOr("page", 0);
  // A zero size is allowed: a space has no picture but still advances the pen.
  if (c.width < 0 || c.height < 0) return std::nullopt;
  return c;
}

}  // namespace

void BMFontConfiguration::readLine(std::string_view text) {
  const FntLine line(text);
  if (line.tag() == "info") {
    face_ = std::string(line.text("face").value_or(""));
    fontSize_ = line.integerOr("size", 0);
  } else if (line.tag() == "common") {
    hasCommon_ = true;
    lineHeight_ = line.integerOr("lineHeight", 0);
    base_ = line.integerOr("base", 0);
  } else if (line.tag() == "page") {
    const auto id = line.integer("id");
    const auto file = line.text("file");
    // Ids run from 0 to 63. emplace keeps the first entry for a repeated id, here and for
    // characters and kerning pairs, while a repeated info or common line overwrites the earlier
    // one.
    if (id && *id >= 0 && *id < kMaxPages && file && !file->empty()) pages_.emplace(*id, *file);
  } else if (line.tag() == "char") {
    const auto id = codePoint(line.integer("id"));
    const auto c = readChar(line);
    if (id && c) chars_.emplace(*id, *c);
  } else if (line.tag() == "kerning") {
    const auto first = codePoint(line.integer("first"));
    const auto second = codePoint(line.integer("second"));
    const auto amount = line.integer("amount");
    if (first && second && amount) kernings_.emplace(kerningKey(*first, *second), *amount);
  }
}

std::optional<BMFontConfiguration> BMFontConfiguration::parse(std::string_view text, const std::string& name) {
  BMFontConfiguration font;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    font.readLine(text.substr(start, end - start));
    // Steps over the newline; after a last line without one, start is size + 1 and the loop ends.
    start = end + 1;
  }
  const char* problem = !font.hasCommon_          ? "no common line"
                        : font.lineHeight_ <= 0   ? "no positive line height"
                        : font.pages_.empty()     ? "no page"
                        : font.chars_.empty()     ? "no character"
                                                  : nullptr;
  if (problem) {
    MB_LOGW(kTag, "%s is no bitmap font: %s", name.c_str(), problem);
    return std::nullopt;
  }
  return font;
}

namespace {

std::unordered_map<std::string, std::shared_ptr<const BMFontConfiguration>>& fontCache() {
  static std::unordered_map<std::string, std::shared_ptr<const BMFontConfiguration>> cache;
  return cache;
}

}  // namespace

std::shared_ptr<const BMFontConfiguration> BMFontConfiguration::cached(const std::string& path) {
  if (auto found = fontCache().find(path); found != fontCache().end()) return found->second;
  const std::optional<std::string> text = FileUtils::getInstance()->getFileData(path);
  if (!text) {
    MB_LOGW(kTag, "cannot read bitmap font %s", path.c_str());
    return nullptr;
  }
  auto font = parse(*text, path);
  // Failures are not stored, so the next call with this path reads the file again.
  if (!font) return nullptr;
  auto shared = std::make_shared<const BMFontConfiguration>(std::move(*font));
  fontCache().emplace(path, shared);
  return shared;
}

// Fonts still held elsewhere live on; the next cached call for a path loads a new object.
void BMFontConfiguration::purgeCache() { fontCache().clear(); }

const BMFontChar* BMFontConfiguration::character(char32_t id) const {
  const auto found = chars_.find(id);
  // Points into the font's own table, so it must not be used after the font is gone.
  return found == chars_.end() ? nullptr : &found->second;
}

int BMFontConfiguration::kerning(char32_t first, char32_t second) const {
  const auto found = kernings_.find(kerningKey(first, second));
  return found == kernings_.end() ? 0 : found->second;
}

}  // namespace engine
