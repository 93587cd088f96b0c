/*
 * Checks the game state object, whose values live in two places. Level, hearts, wins and cure
 * times go to the settings store and survive the object, while story, mode, jump type and pending
 * flags are fields that go with it. Each test starts with fresh settings, and tear-down destroys
 * the object so that no field carries over.
 */
#include "app/GameManager.h"

#include <gtest/gtest.h>

#include "app/SettingKeys.h"
#include "engine/base/UserDefault.h"
#include "support/FreshSettings.h"

namespace {

class GameManagerTest : public testing::Test {
 protected:
  void TearDown() override { GameManager::destroy(); }
  // Asks for the shared object at each call, so a test can go on using it after destroy() and gets
  // a new one.
  GameManager& game() { return *GameManager::sharedGameManager(); }
  mibbo::testing::FreshSettings settings_;
};

TEST_F(GameManagerTest, FreshStoreAnswersTheDefaults) {
  EXPECT_EQ(game().getLevel(), 1);
  EXPECT_EQ(game().getNextLevel(), -1);
  EXPECT_EQ(game().getHeartNum(), 0);
  EXPECT_EQ(game().getWinHeart(5), 0);
  // 3599999 ms is one millisecond short of an hour and stands for a story with no time yet; its
  // text is dashes.
  EXPECT_EQ(game().getCureTime(5), 3599999);
  EXPECT_EQ(GameManager::getCureTimeStr(game().getCureTime(5)), "--:--.-");
  EXPECT_FALSE(game().isShowEx());
  EXPECT_EQ(game().getStoryId(), 1);
  EXPECT_EQ(game().getGameMode(), kGameModeCure);
  EXPECT_EQ(game().getJumpType(), 0);
  EXPECT_FALSE(game().hallUpgradePending);
  EXPECT_FALSE(game().dayLoadSkipped);
}

TEST_F(GameManagerTest, ValuesGoToTheirKeys) {
  game().setLevel(4);
  game().setNextLevel(5);
  game().addHeartNum(7);
  game().setWinHeart(12, 3);
  game().setShowEx(true);
  engine::UserDefault& store = *engine::UserDefault::getInstance();
  EXPECT_EQ(store.getIntegerForKey("level"), 4);
  EXPECT_EQ(store.getIntegerForKey("nextLevel"), 5);
  EXPECT_EQ(store.getIntegerForKey("heartNum"), 7);
  EXPECT_EQ(store.getIntegerForKey("winHeart12"), 3);  // decimal, no padding
  // Story 12 must not end up under the key of story 1.
  EXPECT_EQ(store.getIntegerForKey("winHeart1"), 0);
  EXPECT_TRUE(store.getBoolForKey("isShowEx"));
}

TEST_F(GameManagerTest, CureTimeOnlyImproves) {
  struct Step { int time; int stored; };
  // The steps run on one record: 95000 is slower than 90000 and changes nothing, 80000 is faster
  // and replaces it.
  const Step steps[] = {{90000, 90000}, {95000, 90000}, {90000, 90000}, {80000, 80000}};
  for (const Step& s : steps) {
    game().setCureTime(s.time, 2);
    EXPECT_EQ(game().getCureTime(2), s.stored) << s.time;
  }
  EXPECT_EQ(game().getCureTime(3), 3599999);
}

TEST_F(GameManagerTest, CureTimeText) {
  struct Case { int ms; const char* text; };
  const Case cases[] = {
      {83456, "1:23.4"}, {0, "0:00.0"}, {61099, "1:01.0"}, {59999, "0:59.9"},
      {600000, "10:00.0"}, {3599999, "--:--.-"}, {3599998, "59:59.9"},
  };
  for (const Case& c : cases) EXPECT_EQ(GameManager::getCureTimeStr(c.ms), c.text) << c.ms;
}

// Spending more than is there is not stopped: 2 - 3 gives -1, so a caller has to check the balance
// first.
TEST_F(GameManagerTest, HeartsHaveNoLowerBound) {
  game().addHeartNum(2);
  game().addHeartNum(-3);
  EXPECT_EQ(game().getHeartNum(), -1);
}

// A reset clears hearts, level and the pending upgrade. The wins and times of the stories and the
// saved day must still be there afterwards.
TEST_F(GameManagerTest, ResetGameKeepsStoryRecordsAndTheDate) {
  game().addHeartNum(30);
  game().setLevel(3);
  game().setWinHeart(4, 2);
  game().setCureTime(70000, 4);
  SettingKeys::kDay.write(9);
  game().hallUpgradePending = true;
  game().resetGame();
  EXPECT_EQ(game().getHeartNum(), 0);
  EXPECT_EQ(game().getLevel(), 1);
  EXPECT_FALSE(game().hallUpgradePending);
  EXPECT_EQ(game().getWinHeart(4), 2);
  EXPECT_EQ(game().getCureTime(4), 70000);
  EXPECT_EQ(SettingKeys::kDay.read(), 9);
}

// The three fields hold as long as the shared object does and fall back to their defaults with a
// new one.
TEST_F(GameManagerTest, FieldsLiveUntilDestroy) {
  game().setStoryId(9);
  game().setGameMode(kGameModeChallenge);
  game().setJumpType(4);
  EXPECT_EQ(GameManager::sharedGameManager()->getStoryId(), 9);
  GameManager::destroy();
  EXPECT_EQ(game().getStoryId(), 1);
  EXPECT_EQ(game().getGameMode(), kGameModeCure);
  EXPECT_EQ(game().getJumpType(), 0);
}

}  // namespace
