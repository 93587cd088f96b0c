#include "framework/QVLogMessages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/LogCapture.h"

namespace {

// The framework's ids follow the engine's without meeting them, and each message reads apart.
TEST(QVLogMessagesTest, IdsStartAfterTheEnginesAndTextsAreDistinct) {
  std::set<std::string> texts;
  int entries = 0;
#define QV_COLLECT(name, text) \
  ++entries;                   \
  texts.insert(text);
  QV_FRAMEWORK_LOG_MESSAGES(QV_COLLECT)
#undef QV_COLLECT
  EXPECT_EQ(static_cast<int>(texts.size()), entries);
  EXPECT_EQ(toLogId(QVLogId::LayoutTooDeep), engine::LogId::FrameworkFirst);
}

TEST(QVLogMessagesTest, TheSinkReceivesTheFrameworksId) {
  mibbo::testing::LogCapture log;
  QV_WARN("Layout", LayoutSkeletonWithoutFiles, "a.json");
  EXPECT_TRUE(log.has(toLogId(QVLogId::LayoutSkeletonWithoutFiles), "a.json"));
  EXPECT_EQ(log.lines().front(), "W/Layout: a.json: a skeleton view without its files is left out");
}

}  // namespace
