#include "app/ProgressChange.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "GameDataFixture.h"
#include "app/Calendar.h"
#include "app/DayChange.h"
#include "app/GameManager.h"
#include "app/PData.h"
#include "app/SettingKeys.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/UserDefault.h"
#include "support/StoreLock.h"

namespace {

using engine::UserDefault;
namespace fs = std::filesystem;

// The saved state the changes touch: keys and the roster on disk.
struct Saved {
  int day, dayCount, hearts, unpaid, level, nextLevel, cureTime;
  std::string roster;
  bool operator==(const Saved&) const = default;
};

class ProgressChangeTest : public mibbo::testing::GameDataFixture {
 protected:
  static constexpr int kStory = 3;

  void SetUp() override {
    GameDataFixture::SetUp();
    writeGameStories();
    writeTemplate(gamePatients());
    saveDate(2020, 3, 31);
    ASSERT_TRUE(PData::bringPatientOfStory(kStory));
  }
  void TearDown() override {
    GameManager::destroy();
    GameDataFixture::TearDown();
  }

  Saved saved() {
    GameManager* game = GameManager::sharedGameManager();
    int unpaid = 0;
    for (int story = 1; story <= SettingKeys::kStoryCount; ++story) unpaid += game->getWinHeart(story);
    return {SettingKeys::kDay.read(), SettingKeys::kDayCount.read(), game->getHeartNum(), unpaid,
            game->getLevel(), game->getNextLevel(), game->getCureTime(kStory),
            writable.read(PData::kFileName)};
  }
  static int statusOfStory() { return static_cast<int>(PData::getPatientByStoryId(kStory)->getInteger("status")); }

  // The writable folder as it is now, and put back so later.
  void keepFolder() {
    engine::Runtime::end(engine::Runtime::kStore);
    fs::remove_all(kept_.path() + "w");
    fs::copy(writable.path(), kept_.path() + "w", fs::copy_options::recursive);
  }
  void restoreFolder() {
    engine::Runtime::end(engine::Runtime::kStore);
    for (const auto& entry : fs::directory_iterator(writable.path())) fs::remove_all(entry.path());
    fs::copy(kept_.path() + "w", writable.path(), fs::copy_options::recursive);
  }

  // Runs the change in a child that dies (like a kill: no clean-up) at its stop-th write of the
  // store or of a file; true when it died there, false when the change ended first.
  static bool killedAt(int stop, const std::function<void()>& change) {
    pid_t child = fork();
    if (child == 0) {
      int steps = 0;
      auto count = [&] {
        if (++steps == stop) _exit(0);
      };
      UserDefault::setStepHook([&](const char*) { count(); });
      engine::AtomicFile::setFailureHook([&](engine::AtomicFile::Step) { count(); return 0; });
      change();
      _exit(3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  // Kills the change at every point in turn; after the next start each must show the state of
  // before or the state of after, never a mix. Answers how many points there were.
  int killEverywhere(const std::function<void()>& change, const Saved& before,
                     const std::function<bool(const Saved&)>& isAfter) {
    keepFolder();
    int stop = 1;
    for (;; ++stop) {
      restoreFolder();
      const bool killed = killedAt(stop, change);
      engine::Runtime::end(engine::Runtime::kStore);
      ProgressChange::finishInterrupted();  // the next start
      const Saved now = saved();
      EXPECT_TRUE(now == before || isAfter(now)) << "killed at write " << stop;
      EXPECT_FALSE(PData::hasStagedRoster()) << stop;
      if (!killed) break;
    }
    return stop;
  }

  mibbo::testing::TemporaryFolder kept_;
};

TEST_F(ProgressChangeTest, TheDayChangeKilledAnywhereLandsWholeOrNotAtAll) {
  GameManager* game = GameManager::sharedGameManager();
  PData::changeStatus(kPatientCured, kStory);
  game->setWinHeart(kStory, 2);
  game->setWinHeart(11, 3);
  game->addHeartNum(5);
  const Saved before = saved();
  auto isAfter = [&](const Saved& s) {
    return s.day == 1 && s.dayCount == before.dayCount + 1 && s.hearts == 10 && s.unpaid == 0 &&
           s.roster != before.roster && PData::getCuredPatientsCount() == 0;
  };
  const int points = killEverywhere([] { DayChange::toNextDay(*Calendar::create()); }, before, isAfter);
  EXPECT_GT(points, 12);  // the keys, the roster's staged and final writes, the commit
  EXPECT_TRUE(isAfter(saved())) << "the change that ran to its end";
}

TEST_F(ProgressChangeTest, TheCompletionKilledAnywhereLandsWholeOrNotAtAll) {
  const Saved before = saved();
  ASSERT_EQ(statusOfStory(), kPatientWaiting);
  auto isAfter = [&](const Saved& s) {
    return s.unpaid == 2 && s.cureTime == 41000 && statusOfStory() == kPatientCured;
  };
  killEverywhere([] { GameManager::sharedGameManager()->recordCure(kStory, 2, 41000); }, before,
                 isAfter);
  EXPECT_TRUE(isAfter(saved()));
}

// The hall's goodbye: the unpaid hearts never lost between the store and the roster.
TEST_F(ProgressChangeTest, TheDischargeKilledAnywhereLandsWholeOrNotAtAll) {
  GameManager* game = GameManager::sharedGameManager();
  game->recordCure(kStory, 2, -1);
  game->addHeartNum(5);
  const Saved before = saved();
  auto isAfter = [](const Saved& s) {
    return s.hearts == 7 && s.unpaid == 0 && statusOfStory() == kPatientDischarged;
  };
  killEverywhere([] { GameManager::sharedGameManager()->dischargePatient(kStory); }, before, isAfter);
  EXPECT_TRUE(isAfter(saved()));
}

TEST_F(ProgressChangeTest, TheUpgradeKilledAnywhereLandsWholeOrNotAtAll) {
  GameManager::sharedGameManager()->setLevel(2);
  GameManager::sharedGameManager()->setNextLevel(4);
  const Saved before = saved();
  auto isAfter = [](const Saved& s) { return s.level == 4 && s.nextLevel == -1; };
  killEverywhere([] { GameManager::sharedGameManager()->finishUpgrade(4); }, before, isAfter);
  EXPECT_TRUE(isAfter(saved()));
}

// A refused commit (the store locked by another process) leaves the keys and the roster alone.
TEST_F(ProgressChangeTest, ARefusedChangeLeavesNothingBehind) {
  GameManager::sharedGameManager()->recordCure(kStory, 2, -1);
  const Saved before = saved();
  UserDefault::setBusyTimeoutMilliseconds(20);
  engine::Runtime::end(engine::Runtime::kStore);
  mibbo::testing::StoreLock lock(UserDefault::getInstance()->filePath());
  ASSERT_TRUE(lock.isLocked());
  EXPECT_FALSE(DayChange::toNextDay(*Calendar::create()));
  EXPECT_EQ(GameManager::sharedGameManager()->dischargePatient(kStory), 0) << "no hearts moved";
  lock.release();
  UserDefault::setBusyTimeoutMilliseconds(1000);
  EXPECT_EQ(saved(), before);
  EXPECT_FALSE(PData::hasStagedRoster());
}

TEST_F(ProgressChangeTest, AnInnerChangeJoinsTheOuterOne) {
  {
    ProgressChange outer;
    GameManager::sharedGameManager()->finishUpgrade(3);  // its own change, inside
    SettingKeys::kDayCount.write(7);
  }  // the outer one given up
  EXPECT_EQ(GameManager::sharedGameManager()->getLevel(), 1);
  EXPECT_EQ(SettingKeys::kDayCount.read(), 1);
}

}  // namespace
