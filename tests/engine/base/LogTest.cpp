#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Assert.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"
#include "support/RecordedAssertions.h"

namespace engine {
namespace {

using mibbo::testing::LogCapture;
using mibbo::testing::RecordedAssertions;

// Every entry of the table has its own text: two messages told apart by id read apart too.
TEST(LogMessagesTest, EveryMessageHasItsOwnNonEmptyText) {
  const char* const texts[] = {MB_ENGINE_LOG_MESSAGES(MB_TEXT_OF_MESSAGE)};
  EXPECT_TRUE(mibbo::testing::distinctTexts(texts));
  EXPECT_LT(std::size(texts), static_cast<std::size_t>(LogId::FrameworkFirst));
}

TEST(LogMessagesTest, TheSinkReceivesTheIdAndTheFormattedText) {
  LogCapture log;
  MB_WARN("Files", FileNotFound, "a.png");
  MB_LOGW("Files", "no file \"b.png\"");  // a line outside the table
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"W/Files: fullPathForFilename: no file \"a.png\"",
                                                   "W/Files: no file \"b.png\""}));
  EXPECT_TRUE(log.has(LogId::FileNotFound, "a.png"));
  EXPECT_FALSE(log.has(LogId::FileNotFound, "b.png"));
  EXPECT_EQ(log.count(LogId::None), 1);
}

// Programmer's errors: the message says what to do; where assertions are active the handler
// sees the fault (by default the program stops), and the call is still refused as in release.
class AssertionTest : public testing::Test {
 protected:
  void TearDown() override { Runtime::end(Runtime::kScenes); }
  std::vector<LogId> failed() const { return assertions_.failed(); }
  static std::vector<LogId> expected(std::vector<LogId> ids) { return RecordedAssertions::expected(ids); }
  RecordedAssertions assertions_;
  LogCapture log_;
};

TEST_F(AssertionTest, AChildWithAParentIsRefusedWithTheWayOut) {
  RefPtr<Node> first = Node::create(), second = Node::create(), child = Node::create();
  first->addChild(child.get());
  second->addChild(child.get());
  EXPECT_EQ(child->getParent(), first.get());
  EXPECT_TRUE(log_.has(LogId::ChildHasParent, "remove it from its parent first"));
  EXPECT_EQ(failed(), expected({LogId::ChildHasParent}));
}

TEST_F(AssertionTest, ASecondFirstSceneIsRefused) {
  Director* director = Director::getInstance();
  Scene* first = Scene::create();
  director->runWithScene(first);
  director->runWithScene(Scene::create());
  EXPECT_EQ(director->getNextScene(), first);
  EXPECT_TRUE(log_.has(LogId::SceneAlreadyRunning, "use replaceScene"));
  EXPECT_EQ(failed(), expected({LogId::SceneAlreadyRunning}));
}

TEST_F(AssertionTest, AHoldingConditionNeitherLogsNorFails) {
  MB_ASSERT(1 + 1 == 2, "Test", ChildHasParent);
  EXPECT_TRUE(log_.lines().empty());
  EXPECT_TRUE(failed().empty());
}

}  // namespace
}  // namespace engine
