/*
 * Checks zf::_Util_readFile on files in a temporary folder that is set as the resource root, so
 * the relative names resolve there. One test follows a file from disk through the reader into a
 * parsed tree, and the other covers names that give no buffer.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/FileUtils.h"
#include "engine/runtime/Runtime.h"
#include "framework/json/Json.h"
#include "support/LogCapture.h"
#include "support/TemporaryFolder.h"

namespace {

class JsonReadFileTest : public testing::Test {
 protected:
  void SetUp() override { engine::FileUtils::getInstance()->setResourceRoot(root_.path()); }
  void TearDown() override { engine::Runtime::end(engine::Runtime::kFiles); }
  mibbo::testing::TemporaryFolder root_;
  mibbo::testing::LogCapture log_;
};

TEST_F(JsonReadFileTest, ReadsAResourceWithATerminatorAfterItsBytes) {
  const std::string layout = "{\"widgetTree\": {\"classname\": \"Panel\"}}";
  root_.write("game/json/hall.json", layout);
  int length = -1;
  char* buffer = zf::_Util_readFile("game/json/hall.json", &length);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(length, static_cast<int>(layout.size()));
  EXPECT_EQ(std::string(buffer, length), layout);
  // The terminator sits at index length and is not counted in it.
  EXPECT_EQ(buffer[length], '\0');
  zf::Json* root = zf::Json_create(buffer, static_cast<std::size_t>(length));
  EXPECT_STREQ(zf::Json_getString(zf::Json_getItem(root, "widgetTree"), "classname", ""), "Panel");
  zf::Json_dispose(root);
  zf::_free(buffer);
}

TEST_F(JsonReadFileTest, AMissingFileGivesNullAndLengthZero) {
  // Starts at -1, so the 0 expected below can only come from the call itself.
  int length = -1;
  EXPECT_EQ(zf::_Util_readFile("game/json/missing.json", &length), nullptr);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(zf::_Util_readFile(nullptr, &length), nullptr);
}

}  // namespace
