/*
 * Checks that the desktop host's log texts are non-empty and that none repeats another.
 */
#include "shell/desktop/HostLogMessages.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

TEST(HostLogMessagesTest, TextsAreDistinct) {
  const char* const texts[] = {MIBBO_HOST_LOG_MESSAGES(MB_TEXT_OF_MESSAGE)};
  EXPECT_TRUE(mibbo::testing::distinctTexts(texts));
}

}  // namespace
