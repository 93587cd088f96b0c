#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace engine {

enum class LogPriority { Verbose, Debug, Info, Warn, Error };

// The platform log: a priority and a tag per line. On the desktop lines go to stderr, filtered by
// the MIBBO_LOG environment variable (verbose, debug, info, warn, error; default info). Tests can
// install a sink to see exactly which lines were written.
class Log {
 public:
  using Sink = std::function<void(LogPriority, std::string_view tag, std::string_view message)>;

  static void write(LogPriority priority, std::string_view tag, std::string_view message);
  // printf-style; the formatted line is cut at 4 KiB.
  static void print(LogPriority priority, const char* tag, const char* format, ...)
      __attribute__((format(printf, 3, 4)));

  static void setSink(Sink sink);  // an empty sink restores stderr
  static void setMinimumPriority(LogPriority priority);
  static std::size_t errorLines();  // error lines written since the start, whatever the sink
  static LogPriority minimumPriority();
};

}  // namespace engine

#define MB_LOGD(tag, ...) ::engine::Log::print(::engine::LogPriority::Debug, tag, __VA_ARGS__)
#define MB_LOGI(tag, ...) ::engine::Log::print(::engine::LogPriority::Info, tag, __VA_ARGS__)
#define MB_LOGW(tag, ...) ::engine::Log::print(::engine::LogPriority::Warn, tag, __VA_ARGS__)
#define MB_LOGE(tag, ...) ::engine::Log::print(::engine::LogPriority::Error, tag, __VA_ARGS__)
