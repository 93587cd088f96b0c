#pragma once

#include "engine/base/Log.h"

// The desktop host's messages that callers and tests tell apart, numbered from LogId::HostFirst
// (see engine/base/LogMessages.h): one entry per message, its id and its text.
#define MIBBO_HOST_LOG_MESSAGES(X)                                \
  X(RatingWithoutLink, "rating prompt without a link: %s")        \
  X(ParentsPageNotOpened, "parents' page not opened: %s")

MB_DEFINE_LOG_TABLE(HostLogId, host_log_text, MIBBO_HOST_LOG_MESSAGES, ::engine::LogId::HostFirst)

#define HOST_LOG(priority, tag, name, ...) \
  MB_LOG_TABLE_MESSAGE(priority, tag, ::HostLogId, ::host_log_text, name __VA_OPT__(, ) __VA_ARGS__)
