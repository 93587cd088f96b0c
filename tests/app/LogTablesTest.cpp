/*
 * Checks the log message tables of the framework, platform and game layers. Each list macro is
 * expanded to its texts, and every table is tested for repeated texts and for ids that run into
 * the next layer's range.
 */
#include <gtest/gtest.h>

#include <span>

#include "app/GameLogMessages.h"
#include "framework/QVLogMessages.h"
#include "platform/PlatformLogMessages.h"
#include "support/LogCapture.h"

namespace {

const char* const kFramework[] = {QV_FRAMEWORK_LOG_MESSAGES(MB_TEXT_OF_MESSAGE)};
const char* const kPlatform[] = {MIBBO_PLATFORM_LOG_MESSAGES(MB_TEXT_OF_MESSAGE)};
const char* const kGame[] = {MIBBO_GAME_LOG_MESSAGES(MB_TEXT_OF_MESSAGE)};

// Each layer's table keeps to its range of ids, below the next layer's, and its texts read apart.
TEST(LogTablesTest, EachTableKeepsToItsRangeAndItsTextsAreDistinct) {
  struct Case {
    const char* layer;
    std::span<const char* const> texts;
    // The ids of a layer start at first and must stay below next, where the following layer
    // begins, so adding messages can't make two layers share an id.
    engine::LogId first, next;
  };
  const Case cases[] = {
      {"framework", kFramework, engine::LogId::FrameworkFirst, engine::LogId::PlatformFirst},
      {"platform", kPlatform, engine::LogId::PlatformFirst, engine::LogId::GameFirst},
      {"game", kGame, engine::LogId::GameFirst, engine::LogId::HostFirst},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    EXPECT_TRUE(mibbo::testing::distinctTexts(c.texts));
    EXPECT_TRUE(mibbo::testing::idsStayBelow(c.texts, c.first, c.next));
  }
}

}  // namespace
