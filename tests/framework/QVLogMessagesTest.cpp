#include "framework/QVLogMessages.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

// The framework's ids follow the engine's without meeting them, and each message reads apart.
TEST(QVLogMessagesTest, IdsStartAfterTheEnginesAndTextsAreDistinct) {
  const char* const texts[] = {QV_FRAMEWORK_LOG_MESSAGES(MB_TEXT_OF_MESSAGE)};
  EXPECT_TRUE(mibbo::testing::distinctTexts(texts));
  EXPECT_EQ(toLogId(QVLogId::LayoutTooDeep), engine::LogId::FrameworkFirst);
}

TEST(QVLogMessagesTest, TheSinkReceivesTheFrameworksId) {
  mibbo::testing::LogCapture log;
  QV_WARN("Layout", LayoutSkeletonWithoutFiles, "a.json");
  EXPECT_TRUE(log.has(toLogId(QVLogId::LayoutSkeletonWithoutFiles), "a.json"));
  EXPECT_EQ(log.lines().front(), "W/Layout: a.json: a skeleton view without its files is left out");
}

}  // namespace
