/*
 * Installs itself as the engine's log sink and keeps each message as one formatted line. The mutex
 * guards the lines, since messages may arrive from another thread while a test reads them.
 */
#include "support/LogCapture.h"

namespace mibbo::testing {
namespace {
// The priority's number is the index, so the enumerators must run from 0 to 4 in this order.
const char* letter(engine::LogPriority p) {
  static constexpr const char* kLetters[] = {"V", "D", "I", "W", "E"};
  return kLetters[static_cast<int>(p)];
}
}  // namespace

LogCapture::LogCapture() {
  engine::Log::setSink([this](engine::LogPriority p, std::string_view tag, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back(std::string(letter(p)) + "/" + std::string(tag) + ": " + std::string(text));
  });
}

// The sink holds a pointer to this object and must be removed before it dies.
LogCapture::~LogCapture() { engine::Log::setSink({}); }

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool LogCapture::contains(const std::string& fragment) const {
  std::lock_guard lock(mutex_);
  for (const auto& line : lines_)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

void LogCapture::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace mibbo::testing
