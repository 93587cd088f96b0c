/*
 * Keeps the game's log messages in one list, from which both the ids and the texts are made, so
 * that the two cannot drift apart. GAME_LOG picks an entry by its name and passes the remaining
 * arguments to its text; they must match the text's conversions in number, order and type.
 */
#pragma once

#include "engine/base/Log.h"

// The game's messages that callers and tests tell apart, numbered from LogId::GameFirst (see
// engine/base/LogMessages.h): one entry per message, its id and its text.
#define MIBBO_GAME_LOG_MESSAGES(X)                                                   \
  X(DataUnreadable, "%s: %s")                                                        \
  X(CatalogueNotArray, "%s is not an array of objects")                              \
  X(CatalogueRepeats, "%s lists %d twice: the first entry is kept")                  \
  X(NoStory, "getStoryModelByNo: no story %d")                                       \
  X(PatientWithoutStory, "no story for patient model %d: it keeps story %d")         \
  X(RosterWithoutPatients, "%s has no \"patients\" array of dictionaries")           \
  X(RosterUnparsable, "%s does not parse: rebuilt from the template")                \
  X(RosterFromTemplate, "no roster yet: %s copied from the template")                \
  X(RosterTemplateUnreadable, "cannot read the roster template %s")                  \
  X(ResumeTooSoon, "applicationWillEnterForeground: session resume less than: %d")

// The list macro is handed over by name, so a new message needs only a new entry above.
MB_DEFINE_LOG_TABLE(GameLogId, game_log_text, MIBBO_GAME_LOG_MESSAGES, ::engine::LogId::GameFirst)

#define GAME_LOG(priority, tag, name, ...) \
  MB_LOG_TABLE_MESSAGE(priority, tag, ::GameLogId, ::game_log_text, name __VA_OPT__(, ) __VA_ARGS__)
