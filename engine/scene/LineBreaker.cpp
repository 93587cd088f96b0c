/*
 * Cuts the text into paragraphs at '\n' and each paragraph into words at ' ', then packs words
 * into a line until its measured width would pass the limit. Every paragraph yields at least one
 * line, so an empty text gives one empty line and blank lines survive.
 */
#include "engine/scene/LineBreaker.h"

#include <utility>

namespace engine {
namespace {

// n separators give n + 1 parts, empty ones included: two spaces between a and b give three parts,
// which lets addWord put both spaces back.
std::vector<std::u32string_view> split(std::u32string_view text, char32_t separator) {
  std::vector<std::u32string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::u32string_view::npos ? end : end - start));
    if (end == std::u32string_view::npos) return parts;
    start = end + 1;
  }
}

// Greedy filling of one paragraph (text without '\n').
class ParagraphFiller {
 public:
  ParagraphFiller(float maxWidth, const LineBreaker::Measure& measure, std::vector<std::u32string>& out)
      : maxWidth_(maxWidth), measure_(measure), out_(out) {}

  // With a width of 5 and one unit per character, "hi abcdefg h" gives "hi", "abcde" and "fg h":
  // the rest of a broken word stays open for the next word.
  void addWord(std::u32string_view word) {
    std::u32string candidate = open_ ? line_ + U' ' + std::u32string(word) : std::u32string(word);
    if (fits(candidate)) {
      line_ = std::move(candidate);
      open_ = true;
      return;
    }
    if (open_) out_.push_back(std::exchange(line_, {}));
    open_ = true;
    if (fits(word)) line_ = word; else addCharacters(word);
  }
  void finish() { out_.push_back(std::move(line_)); }

 private:
  bool fits(std::u32string_view text) const { return maxWidth_ <= 0 || measure_(text) <= maxWidth_; }
  void addCharacters(std::u32string_view word) {
    for (char32_t c : word) {
      // The first character of a line is taken unmeasured, so one wider than the limit gets a line
      // of its own with no empty line before it.
      if (!line_.empty() && !fits(line_ + c)) out_.push_back(std::exchange(line_, {}));
      line_ += c;
    }
  }

  float maxWidth_;
  const LineBreaker::Measure& measure_;
  std::vector<std::u32string>& out_;
  std::u32string line_;
  bool open_ = false;  // the line has taken a word (possibly empty, between two spaces)
};

}  // namespace

std::vector<std::u32string> LineBreaker::breakLines(std::u32string_view text, float maxWidth,
                                                    const Measure& measure) {
  std::vector<std::u32string> lines;
  for (std::u32string_view paragraph : split(text, U'\n')) {
    ParagraphFiller filler(maxWidth, measure, lines);
    for (std::u32string_view word : split(paragraph, U' ')) filler.addWord(word);
    filler.finish();
  }
  return lines;
}

}  // namespace engine
