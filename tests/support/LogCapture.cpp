/*
 * Gathers log lines through the engine's log sink into one list, which the query methods scan
 * under the same mutex the sink takes. Two free functions check tables of messages: one for empty
 * or repeated texts, one for ids running into the next range.
 */
#include "support/LogCapture.h"

#include <set>
#include <string_view>

namespace mibbo::testing {
namespace {
// Indexes by the priority's numeric value, so the letters must follow the enum's order from 0, and
// a value above 4 would read past the array.
const char* letter(engine::LogPriority p) {
  static constexpr const char* kLetters[] = {"V", "D", "I", "W", "E"};
  return kLetters[static_cast<int>(p)];
}
}  // namespace

LogCapture::LogCapture() {
  engine::Log::setSink([this](engine::LogPriority p, engine::LogId id, std::string_view tag,
                               std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({id, std::string(letter(p)) + "/" + std::string(tag) + ": " + std::string(text)});
  });
}

LogCapture::~LogCapture() { engine::Log::setSink({}); }

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> texts;
  for (const Line& line : lines_) texts.push_back(line.text);
  return texts;
}

bool LogCapture::contains(const std::string& fragment) const {
  std::lock_guard lock(mutex_);
  for (const Line& line : lines_)
    if (line.text.find(fragment) != std::string::npos) return true;
  return false;
}

bool LogCapture::has(engine::LogId id, const std::string& argument) const {
  std::lock_guard lock(mutex_);
  for (const Line& line : lines_)
    if (line.id == id && line.text.find(argument) != std::string::npos) return true;
  return false;
}

int LogCapture::count(engine::LogId id) const {
  std::lock_guard lock(mutex_);
  int found = 0;
  for (const Line& line : lines_) found += line.id == id;
  return found;
}

void LogCapture::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

bool distinctTexts(std::span<const char* const> texts) {
  std::set<std::string_view> seen;
  // The set compares characters, not addresses, so two separate literals with the same text count
  // as a repeat.
  for (const char* text : texts)
    if (!*text || !seen.insert(text).second) return false;
  return true;
}

bool idsStayBelow(std::span<const char* const> texts, engine::LogId first, engine::LogId next) {
  // The last id used is first + size - 1, so equality passes: 20 texts from 100 end at 119, below
  // a next of 120.
  return static_cast<std::size_t>(first) + texts.size() <= static_cast<std::size_t>(next);
}

}  // namespace mibbo::testing
