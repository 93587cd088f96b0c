#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/base/LogMessages.h"

namespace engine {

enum class LogPriority { Verbose, Debug, Info, Warn, Error };

// The platform log: a priority, a message id and a tag per line. On the desktop lines go to stderr,
// filtered by the MIBBO_LOG environment variable (verbose, debug, info, warn, error; default info).
// Tests can install a sink to see exactly which lines were written, and which messages by id.
class Log {
 public:
  using Sink = std::function<void(LogPriority, LogId, std::string_view tag, std::string_view message)>;

  static void write(LogPriority priority, std::string_view tag, std::string_view message) {
    write(priority, LogId::None, tag, message);
  }
  static void write(LogPriority priority, LogId id, std::string_view tag, std::string_view message);
  // printf-style; the formatted line is cut at 4 KiB.
  static void print(LogPriority priority, const char* tag, const char* format, ...)
      __attribute__((format(printf, 3, 4)));
  // A message of a table (MB_WARN, MB_ERROR): its id and its text as the format.
  static void print(LogPriority priority, LogId id, const char* tag, const char* format, ...)
      __attribute__((format(printf, 4, 5)));
  static std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));

  static void setSink(Sink sink);  // an empty sink restores stderr
  static void setMinimumPriority(LogPriority priority);
  static std::size_t errorLines();  // error lines written since the start, whatever the sink
  static LogPriority minimumPriority();
};

// A message with its id, formatted but not yet written (a reader that reports its first fault).
struct LogMessage {
  LogId id = LogId::None;
  std::string text;
};

}  // namespace engine

#define MB_LOGD(tag, ...) ::engine::Log::print(::engine::LogPriority::Debug, tag, __VA_ARGS__)
#define MB_LOGI(tag, ...) ::engine::Log::print(::engine::LogPriority::Info, tag, __VA_ARGS__)
#define MB_LOGW(tag, ...) ::engine::Log::print(::engine::LogPriority::Warn, tag, __VA_ARGS__)
#define MB_LOGE(tag, ...) ::engine::Log::print(::engine::LogPriority::Error, tag, __VA_ARGS__)

// A higher layer's table of messages (X(name, text) entries, see LogMessages.h): the enum `ids`
// numbered from the LogId `first`, the namespace `texts` of their texts and toLogId(ids).
#define MB_LOG_TABLE_ID(name, text) name,
#define MB_LOG_TABLE_TEXT(name, text) inline constexpr char name[] = text;
#define MB_DEFINE_LOG_TABLE(ids, texts, table, first)                                     \
  enum class ids : std::uint16_t {                                                        \
    BeforeFirst = static_cast<std::uint16_t>(first) - 1,                                  \
    table(MB_LOG_TABLE_ID)                                                                \
  };                                                                                      \
  namespace texts {                                                                       \
  table(MB_LOG_TABLE_TEXT)                                                                \
  }                                                                                       \
  constexpr ::engine::LogId toLogId(ids id) { return static_cast<::engine::LogId>(id); }

// A message of a table by its name: `ids` is the table's enum, `texts` its namespace of texts.
#define MB_LOG_TABLE_MESSAGE(priority, tag, ids, texts, name, ...)                               \
  ::engine::Log::print(::engine::LogPriority::priority, static_cast<::engine::LogId>(ids::name), \
                       tag, texts::name __VA_OPT__(, ) __VA_ARGS__)
// A message of the engine's table: MB_WARN(kTag, FileNotFound, name.c_str()).
#define MB_WARN(tag, name, ...) \
  MB_LOG_TABLE_MESSAGE(Warn, tag, ::engine::LogId, ::engine::log_text, name __VA_OPT__(, ) __VA_ARGS__)
#define MB_ERROR(tag, name, ...) \
  MB_LOG_TABLE_MESSAGE(Error, tag, ::engine::LogId, ::engine::log_text, name __VA_OPT__(, ) __VA_ARGS__)
// The message formatted, for a caller that writes it later.
#define MB_MESSAGE(name, ...)                       \
  ::engine::LogMessage {                            \
    ::engine::LogId::name,                          \
        ::engine::Log::format(::engine::log_text::name __VA_OPT__(, ) __VA_ARGS__) \
  }
