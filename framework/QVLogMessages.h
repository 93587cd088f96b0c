#pragma once

#include <cstdint>

#include "engine/base/Log.h"

// The framework's error and warning messages that callers and tests tell apart, numbered after
// the engine's (see engine/base/LogMessages.h): one entry per message, its id and its text.
#define QV_FRAMEWORK_LOG_MESSAGES(X)                                                \
  X(LayoutTooDeep, "%s: nodes nested deeper than %d are left out")                  \
  X(LayoutSkeletonWithoutFiles, "%s: a skeleton view without its files is left out") \
  X(LayoutNoNodeToReplace, "%s: no node \"%s\" in the tree to replace")

enum class QVLogId : std::uint16_t {
  BeforeFirst = static_cast<std::uint16_t>(engine::LogId::FrameworkFirst) - 1,
#define QV_LOG_ID(name, text) name,
  QV_FRAMEWORK_LOG_MESSAGES(QV_LOG_ID)
#undef QV_LOG_ID
};

namespace qv_log_text {
#define QV_LOG_TEXT(name, text) inline constexpr char name[] = text;
QV_FRAMEWORK_LOG_MESSAGES(QV_LOG_TEXT)
#undef QV_LOG_TEXT
}  // namespace qv_log_text

constexpr engine::LogId toLogId(QVLogId id) { return static_cast<engine::LogId>(id); }

#define QV_WARN(tag, name, ...) \
  MB_LOG_TABLE_MESSAGE(Warn, tag, ::QVLogId, ::qv_log_text, name __VA_OPT__(, ) __VA_ARGS__)
#define QV_ERROR(tag, name, ...) \
  MB_LOG_TABLE_MESSAGE(Error, tag, ::QVLogId, ::qv_log_text, name __VA_OPT__(, ) __VA_ARGS__)
