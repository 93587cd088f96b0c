#pragma once

#include "engine/base/Log.h"

// The framework's error and warning messages that callers and tests tell apart, numbered after
// the engine's (see engine/base/LogMessages.h): one entry per message, its id and its text.
#define QV_FRAMEWORK_LOG_MESSAGES(X)                                                \
  X(LayoutTooDeep, "%s: nodes nested deeper than %d are left out")                  \
  X(LayoutSkeletonWithoutFiles, "%s: a skeleton view without its files is left out") \
  X(LayoutNoNodeToReplace, "%s: no node \"%s\" in the tree to replace")

MB_DEFINE_LOG_TABLE(QVLogId, qv_log_text, QV_FRAMEWORK_LOG_MESSAGES, ::engine::LogId::FrameworkFirst)

#define QV_WARN(tag, name, ...) \
  MB_LOG_TABLE_MESSAGE(Warn, tag, ::QVLogId, ::qv_log_text, name __VA_OPT__(, ) __VA_ARGS__)
#define QV_ERROR(tag, name, ...) \
  MB_LOG_TABLE_MESSAGE(Error, tag, ::QVLogId, ::qv_log_text, name __VA_OPT__(, ) __VA_ARGS__)
