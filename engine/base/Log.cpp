/*
 * Formats log lines and hands each one to the installed sink or, without one, to stderr. Both
 * print overloads format first and end in write, which counts errors, takes the mutex and picks
 * the destination. The shared state sits in function-local statics, built on first use, so logging
 * works during static initialisation too. The mutex guards the sink and the minimum priority,
 * while the error count is atomic and read without it.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace engine {
namespace {

// A line is cut at 4 KiB.
std::string formatArguments(const char* format, va_list args) {
  char buffer[4096];
  std::vsnprintf(buffer, sizeof buffer, format, args);
  return buffer;
}

LogPriority priorityFromEnvironment() {
  const char* level = std::getenv("MIBBO_LOG");
  if (!level) return LogPriority::Info;
  static constexpr struct { const char* name; LogPriority priority; } kLevels[] = {
      {"verbose", LogPriority::Verbose}, {"debug", LogPriority::Debug}, {"info", LogPriority::Info},
      {"warn", LogPriority::Warn},       {"error", LogPriority::Error}};
  for (const auto& l : kLevels)
    if (std::strcmp(level, l.name) == 0) return l.priority;
  // Reached for an unknown name too; the match is case-sensitive, so "WARN" gives Info.
  return LogPriority::Info;
}

const char* priorityLetter(LogPriority p) {
  static constexpr const char* kLetters[] = {"V", "D", "I", "W", "E"};
  // Indexed by the enum's value, so the letters must stay in the order of LogPriority.
  return kLetters[static_cast<int>(p)];
}

// Log lines may come from worker threads (texture decoder, layout preloader).
std::mutex& logMutex() {
  static std::mutex m;
  return m;
}
Log::Sink& sink() {
  static Log::Sink s;
  return s;
}
std::atomic<std::size_t>& errors() {
  static std::atomic<std::size_t> count{0};
  return count;
}
LogPriority& minimum() {
  // The environment is read once, on first use; a later setMinimumPriority overrides it.
  static LogPriority p = priorityFromEnvironment();
  return p;
}

}  // namespace

void Log::write(LogPriority priority, LogId id, std::string_view tag, std::string_view message) {
  // Counted ahead of the sink and the filter, so neither can hide an error from errorLines.
  if (priority == LogPriority::Error) ++errors();
  std::lock_guard lock(logMutex());
  if (sink()) {
    // The sink comes before the filter and so sees every priority. It runs with the non-recursive
    // mutex held, so it must not log or change the log's settings.
    sink()(priority, id, tag, message);
    return;
  }
  if (priority < minimum()) return;
  // The views need not end in a null, hence the explicit lengths.
  std::fprintf(stderr, "%s/%.*s: %.*s\n", priorityLetter(priority), static_cast<int>(tag.size()),
               tag.data(), static_cast<int>(message.size()), message.data());
}

std::size_t Log::errorLines() { return errors(); }

void Log::print(LogPriority priority, const char* tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string line = formatArguments(format, args);
  va_end(args);
  write(priority, LogId::None, tag, line);
}

void Log::print(LogPriority priority, LogId id, const char* tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string line = formatArguments(format, args);
  va_end(args);
  write(priority, id, tag, line);
}

std::string Log::format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = formatArguments(format, args);
  va_end(args);
  return text;
}

void Log::setSink(Sink s) {
  std::lock_guard lock(logMutex());
  sink() = std::move(s);
}

void Log::setMinimumPriority(LogPriority priority) {
  std::lock_guard lock(logMutex());
  minimum() = priority;
}

LogPriority Log::minimumPriority() {
  std::lock_guard lock(logMutex());
  return minimum();
}

}  // namespace engine
