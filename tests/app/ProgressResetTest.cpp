#include "app/ProgressReset.h"

#include "GameDataFixture.h"
#include "app/Calendar.h"
#include "app/GameManager.h"
#include "app/PData.h"
#include "app/SessionTimer.h"
#include "app/SettingKeys.h"
#include "platform/QVUtils.h"
#include "support/SavedStore.h"

namespace {

class ProgressResetTest : public mibbo::testing::GameDataFixture {
 protected:
  void SetUp() override {
    GameDataFixture::SetUp();
    writeGameStories();
    writeTemplate(gamePatients());
    QVUtils::forgetSavedSwitches();
  }
  void TearDown() override {
    QVUtils::forgetSavedSwitches();
    GameDataFixture::TearDown();
  }

  // Days of play: progress, records, the calendar, the switches, the wardrobe and a new roster.
  static void play() {
    GameManager* game = GameManager::sharedGameManager();
    game->setLevel(4);
    game->addHeartNum(37);
    game->setWinHeart(3, 2);
    game->setCureTime(61099, 5);
    game->setShowEx(true);
    engine::RefPtr<Calendar> calendar(Calendar::create());
    for (int day = 0; day < 40; ++day) calendar->changDate();
    PData::setNextPatinets();
    PData::changeStatus(kPatientCured, PData::getPatients().front().getInteger("story"));
    SettingKeys::kDayCount.write(41);
    QVUtils::setIsBGMusicMute(1);
    QVUtils::setIsEffectMute(1);
    SettingKeys::kDressSlot.writeKey(SettingKeys::kDressSlot.keyFor("body"), "game/cloth/body3.png");
    GameManager::destroy();
  }

  std::string roster() const { return writable.read(PData::kFileName); }
};

// The first run leaves a store and a roster; after days of play a reset leaves the same ones
// (the roster's draw seeded alike), and the switches the game reads are on again.
TEST_F(ProgressResetTest, LeavesTheStoreAndTheRosterAsTheFirstRunLeftThem) {
  srand48(7);
  ASSERT_TRUE(SessionTimer::writeFirstRunDefaults());
  const std::map<std::string, std::string> firstRun = mibbo::testing::savedKeys();
  const std::string firstRoster = roster();
  ASSERT_FALSE(firstRun.empty());
  ASSERT_FALSE(firstRoster.empty());

  play();
  ASSERT_NE(mibbo::testing::savedKeys(), firstRun);
  ASSERT_NE(roster(), firstRoster);

  srand48(7);
  EXPECT_TRUE(ProgressReset::toFirstRun());
  EXPECT_EQ(mibbo::testing::savedKeys(), firstRun);
  EXPECT_EQ(roster(), firstRoster);
  EXPECT_EQ(QVUtils::getIsBGMusicMute(), 0);
  EXPECT_EQ(QVUtils::getIsEffectMute(), 0);
  EXPECT_EQ(GameManager::sharedGameManager()->getLevel(), 1);
  EXPECT_EQ(PData::getPatientsCountOfCurrentDay(), 1);
}

// A store that was never written (the reset asked before the first start-up callback ran) ends as
// the first run leaves it too.
TEST_F(ProgressResetTest, BeforeTheFirstRunDefaultsItWritesThem) {
  EXPECT_TRUE(ProgressReset::toFirstRun());
  EXPECT_FALSE(SettingKeys::kFirstRunAfterInstall.read());
  EXPECT_EQ(SettingKeys::kCodeNum.read(), SettingKeys::kFirstRunCodeNum);
  EXPECT_TRUE(writable.exists(PData::kFileName));
}

}  // namespace
