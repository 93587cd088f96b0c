#pragma once

#include "engine/base/Log.h"

// The platform's messages that callers and tests tell apart, numbered from LogId::PlatformFirst
// (see engine/base/LogMessages.h): one entry per message, its id and its text.
#define MIBBO_PLATFORM_LOG_MESSAGES(X)                                  \
  X(SettingOutOfRange, "saved %s = %d is outside %d ... %d: now %d")    \
  X(ShellActionSent, "callaction_void: actiontype %d")                  \
  X(ShellCallbackActionSent, "callaction_void_callback: actiontype %d") \
  X(ShellActionWithoutShell, "actionVoid (no shell): %s %d")

MB_DEFINE_LOG_TABLE(PlatformLogId, platform_log_text, MIBBO_PLATFORM_LOG_MESSAGES, ::engine::LogId::PlatformFirst)

#define PLATFORM_LOG(priority, tag, name, ...)                                                  \
  MB_LOG_TABLE_MESSAGE(priority, tag, ::PlatformLogId, ::platform_log_text, name __VA_OPT__(, ) \
                       __VA_ARGS__)
