/*
 * Checks how JSON files are read into a value, including files with comments, broken files and
 * missing ones. Each test writes what it needs into a temporary folder.
 */
#include "app/DataLoader.h"

#include "app/GameLogMessages.h"
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/TemporaryFolder.h"

namespace {

TEST(DataLoaderTest, ReadsJsonIgnoringComments) {
  mibbo::testing::TemporaryFolder folder;
  std::string path = folder.write("a.json", "// sounds\n[{\"ID\": \"sfx_1\", \"audio\": \"a.mp3\"}]");
  Json::Value value;
  ASSERT_TRUE(DataLoader::readData(path.c_str(), value));
  ASSERT_TRUE(value.isArray());
  EXPECT_EQ(value[0]["ID"].asString(), "sfx_1");
  // An absent key reads as an empty string, so callers need no check of their own.
  EXPECT_EQ(value[0]["missing"].asString(), "");
}

TEST(DataLoaderTest, BrokenOrMissingFilesGiveANullValue) {
  mibbo::testing::TemporaryFolder folder;
  mibbo::testing::LogCapture log;
  const std::string paths[] = {folder.write("broken.json", "[{\"ID\": "), folder.file("none.json")};
  for (const std::string& path : paths) {
    // Starts as a number, so a null afterwards shows that a failed read clears the value it was
    // given.
    Json::Value value = 5;
    EXPECT_FALSE(DataLoader::readData(path.c_str(), value)) << path;
    EXPECT_TRUE(value.isNull()) << path;
    EXPECT_EQ(value.size(), 0u);
  }
  EXPECT_TRUE(log.has(toLogId(GameLogId::DataUnreadable), "broken.json"));
}

}  // namespace
