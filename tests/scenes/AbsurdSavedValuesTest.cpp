// A damaged or edited store holds numbers no play can make; every screen must still open on
// values in their range and show them so.

#include <sqlite3.h>

#include <climits>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "app/Calendar.h"
#include "app/DayChange.h"
#include "app/SceneRegistry.h"
#include "app/SettingKeys.h"
#include "engine/base/UserDefault.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/LabelTTF.h"
#include "platform/PlatformLogMessages.h"
#include "scenes/Middle/JumpTypes.h"
#include "scenes/SceneStage.h"
#include "support/LogCapture.h"

namespace {

struct Absurd {
  const char* key;
  const char* sqlValue;  // as the store would hold it
  int expected;          // what the game reads instead
};

const Absurd kCases[] = {
    {"day", "2147483647", 31},          {"dayCount", "2147483647", INT_MAX},
    {"month", "13", 12},                {"month", "0", 1},
    {"year", "-2147483648", 2020},      {"heartNum", "-2147483648", -SettingKeys::kMaxHearts},
    {"heartNum", "1e300", SettingKeys::kMaxHearts},
    {"level", "99", 6},                 {"level", "-3", 1},
    {"nextLevel", "99", 6},             {"winHeart3", "2147483647", 3},
    {"winHeart5", "-7", 0},             {"cureTime3", "-1", 0},
};

// Writes the value behind the game's back, as another program could.
void storeRaw(const std::string& key, const std::string& value) {
  engine::UserDefault::getInstance()->getIntegerForKey(key);  // the store exists
  sqlite3* db = nullptr;
  sqlite3_open(engine::UserDefault::getInstance()->filePath().c_str(), &db);
  const std::string sql = "INSERT OR REPLACE INTO settings(key, value) VALUES('" + key + "', " + value + ")";
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
}

int readBack(const Absurd& c) {
  const std::string key = c.key;
  if (key.rfind("winHeart", 0) == 0) return SettingKeys::kWinHeart.readKey(key);
  if (key.rfind("cureTime", 0) == 0) return SettingKeys::kCureTime.readKey(key);
  for (const IntSetting* setting : {&SettingKeys::kDay, &SettingKeys::kDayCount, &SettingKeys::kMonth,
                                    &SettingKeys::kYear, &SettingKeys::kHeartNum, &SettingKeys::kLevel,
                                    &SettingKeys::kNextLevel})
    if (key == setting->key) return setting->read();
  ADD_FAILURE() << key;
  return 0;
}

// Every number the scene shows is one a range allows: six digits at most (hearts, years, case
// codes), never the wrapped-around -1 of a huge saved number.
void expectSaneTexts(engine::Node* node, const std::string& scene) {
  static const std::regex tooLong("[0-9]{7,}"), minusOne("(^|[^0-9A-Za-z])-1($|[^0-9])");
  std::string text;
  if (auto* label = dynamic_cast<engine::LabelTTF*>(node)) text = label->getString();
  if (auto* label = dynamic_cast<engine::LabelBMFont*>(node)) text = label->getString();
  EXPECT_FALSE(std::regex_search(text, tooLong)) << scene << ": " << text;
  EXPECT_FALSE(std::regex_search(text, minusOne)) << scene << ": " << text;
  for (engine::Node* child : node->getChildren()) expectSaneTexts(child, scene);
}

class AbsurdSavedValuesTest : public mibbo::testing::SceneStage {};

TEST_F(AbsurdSavedValuesTest, AreHeldToTheirRangeOnceWhenRead) {
  for (const Absurd& c : kCases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.sqlValue);
    storeRaw(c.key, c.sqlValue);
    mibbo::testing::LogCapture log;
    EXPECT_EQ(readBack(c), c.expected);
    if (std::to_string(c.expected) != c.sqlValue) {
      EXPECT_TRUE(log.has(toLogId(PlatformLogId::SettingOutOfRange), c.key)) << "the correction is logged";
    }
    mibbo::testing::LogCapture again;
    EXPECT_EQ(readBack(c), c.expected);
    EXPECT_FALSE(again.has(toLogId(PlatformLogId::SettingOutOfRange), c.key)) << "and saved: it is made once";
  }
}

// Round r stores the r-th absurd value of every key at once, then opens every screen.
TEST_F(AbsurdSavedValuesTest, EveryScreenOpensOnThemAndShowsValuesInRange) {
  for (int round = 0;; ++round) {
    std::map<std::string, int> seen;
    bool stored = false;
    for (const Absurd& c : kCases) {
      if (seen[c.key]++ != round) continue;
      storeRaw(c.key, c.sqlValue);
      stored = true;
    }
    if (!stored) break;
    SCOPED_TRACE(round);
    for (const std::string& name : SceneRegistry::knownNames()) {
      game()->setJumpType(kJumpNone);
      stage.run(SceneRegistry::createScene(name));
      stage.advance(2.5);
      expectSaneTexts(director().getRunningScene(), name);
    }
  }
}

// A value in range is never written back.
TEST_F(AbsurdSavedValuesTest, AValueInRangeIsLeftAsItIs) {
  storeRaw("level", "3");
  storeRaw("heartNum", "-2");
  mibbo::testing::LogCapture log;
  EXPECT_EQ(SettingKeys::kLevel.read(), 3);
  EXPECT_EQ(SettingKeys::kHeartNum.read(), -2);
  EXPECT_FALSE(log.contains("outside"));
}

// The sums of the day change hold at their bounds (the sanitizer catches an overflow).
TEST_F(AbsurdSavedValuesTest, TheDayChangeSumsSaturate) {
  storeRaw("dayCount", "2147483647");
  storeRaw("day", "2147483647");
  storeRaw("month", "12");
  storeRaw("year", "9999");
  storeRaw("heartNum", "999998");
  storeRaw("winHeart3", "3");
  storeRaw("winHeart4", "3");
  EXPECT_TRUE(DayChange::toNextDay(*Calendar::create()));
  EXPECT_EQ(SettingKeys::kDayCount.read(), INT_MAX);
  EXPECT_EQ(SettingKeys::kHeartNum.read(), SettingKeys::kMaxHearts);
  EXPECT_EQ(SettingKeys::kDay.read(), 1);
  EXPECT_EQ(SettingKeys::kMonth.read(), 1);
  EXPECT_EQ(SettingKeys::kYear.read(), 9999);
}

}  // namespace
