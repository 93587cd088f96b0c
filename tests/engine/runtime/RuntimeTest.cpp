/*
 * Checks how the runtime's services start and end: which groups one end call takes down, in what
 * order registered releases run, and that a release runs once. The tests register releases that
 * append a name to the shared list ran_, end some groups, then compare the list and ask the
 * director, the file utilities and the clock for their state. These services are reached through
 * static calls and outlive a test, so the fixture ends all four groups after each one.
 */
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

class RuntimeTest : public testing::Test {
 protected:
  void TearDown() override {
    Runtime::end(Runtime::kOwners | Runtime::kScenes | Runtime::kFiles | Runtime::kClock);
  }
  std::vector<std::string> ran_;
  // The release captures this and a copy of the name, so it may run only while the fixture lives.
  Runtime::Release note(const std::string& what) {
    return [this, what] { ran_.push_back(what); };
  }
};

TEST_F(RuntimeTest, OwnersAreReleasedOnceLatestFirstAndWhileTheScenesStillStand) {
  Director::getInstance();
  Runtime::registerRelease("first", note("first"));
  Runtime::registerRelease("second", [this] {
    ran_.push_back(Director::existingInstance() ? "second, director up" : "second, director gone");
  });
  Runtime::end(Runtime::kOwners | Runtime::kScenes);
  EXPECT_EQ(ran_, (std::vector<std::string>{"second, director up", "first"}));
  EXPECT_EQ(Director::existingInstance(), nullptr);
  EXPECT_FALSE(Runtime::hasRelease("first"));
  Runtime::end(Runtime::kOwners);
  EXPECT_EQ(ran_.size(), 2u) << "a release runs once";
}

TEST_F(RuntimeTest, AnOwnerReleasedByHandIsNotReleasedAgainAtTheEnd) {
  Runtime::registerRelease("game", note("stale"));
  Runtime::registerRelease("game", note("game"));  // replaces the first
  Runtime::release("game");
  Runtime::release("game");  // nothing left to run
  Runtime::release("nobody");
  Runtime::end();
  EXPECT_EQ(ran_, (std::vector<std::string>{"game"}));
}

// A release that gives up a dependent owner's release (or registers one) still ends everything.
TEST_F(RuntimeTest, ReleasesMayReleaseOrRegisterOthers) {
  Runtime::registerRelease("dependent", note("dependent"));
  Runtime::registerRelease("owner", [this] {
    // The end call starts with the latest, "owner", which runs "dependent" on the spot and then
    // adds "late". The end call must notice both changes: "dependent" may not run a second time,
    // and "late" must still run before it returns.
    ran_.push_back("owner");
    Runtime::release("dependent");
    Runtime::registerRelease("late", note("late"));
  });
  Runtime::end(Runtime::kOwners);
  EXPECT_EQ(ran_, (std::vector<std::string>{"owner", "dependent", "late"}));
}

// Each group ends alone: the scenes go without the file utilities' settings, and back.
TEST_F(RuntimeTest, GroupsEndOnlyWhatTheyName) {
  FileUtils::getInstance()->setResourceRoot("/somewhere/");
  Director::getInstance();
  Runtime::end(Runtime::kScenes);
  EXPECT_EQ(Director::existingInstance(), nullptr);
  EXPECT_EQ(FileUtils::getInstance()->getResourceRoot(), "/somewhere/");
  Runtime::end(Runtime::kFiles);
  EXPECT_NE(FileUtils::getInstance()->getResourceRoot(), "/somewhere/");
  EXPECT_NE(Director::getInstance(), nullptr) << "an ended service is made again on first use";
}

TEST_F(RuntimeTest, StartSetsTheClockAndTheFilesAndMakesTheDirector) {
  Runtime::Start start;
  start.virtualTimeFrom = 1'000'000;
  // Given without a trailing slash, the root reads back with one.
  start.resourceRoot = "/somewhere";
  Director* director = Runtime::start(start);
  EXPECT_EQ(director, Director::existingInstance());
  EXPECT_EQ(Clock::nowMicroseconds(), 1'000'000);
  EXPECT_EQ(FileUtils::getInstance()->getResourceRoot(), "/somewhere/");
  Runtime::end(Runtime::kClock);
  // The virtual clock stood at one second; wall time is above 1.6 billion seconds, so the two
  // can't be confused.
  EXPECT_GT(Clock::nowMicroseconds(), 1'600'000'000'000'000) << "wall time again";
}

}  // namespace
}  // namespace engine
