/*
 * Checks that the level-up catalogue reads each JSON key into the right field, and what it does
 * with repeated levels, missing keys and broken files. One table pairs the keys with their
 * getters; it serves both to write the test file and to check the result, so the two can't drift
 * apart. The catalogue is a shared object that reads its file on first use, so the file is written
 * before it is asked for.
 */
#include "app/LevelUpConfig.h"

#include "app/GameLogMessages.h"
#include "GameDataFixture.h"

namespace {

using LevelUpConfigTest = mibbo::testing::GameDataFixture;

using Getter = int (LevelUpModel::*)() const;
// The order matters: a key's position becomes part of its test value, and "level" must stay first
// because position 0 is treated apart.
const struct { const char* key; Getter get; } kFields[] = {
    {"level", &LevelUpModel::getLevel},
    {"groundup", &LevelUpModel::getGroudUpLevel},
    {"grounddown", &LevelUpModel::getGroudDownLevel},
    {"room", &LevelUpModel::getRoomLevel},
    {"bin", &LevelUpModel::getBinLevel},
    {"waterCooler", &LevelUpModel::getWaterCoolerLevel},
    {"chairup", &LevelUpModel::getChairUpLevel},
    {"chairdown", &LevelUpModel::getChairDownLevel},
    {"decoration", &LevelUpModel::getDecorationLevel},
    {"pharmacy", &LevelUpModel::getPharmacyLevel},
    {"rack", &LevelUpModel::getRackLevel},
    {"conterback", &LevelUpModel::getConterBackLevel},
    {"conterfront", &LevelUpModel::getConterFrontLevel},
    {"flower", &LevelUpModel::getFlowerLevel},
    {"light01", &LevelUpModel::getLight01Level},
    {"light02", &LevelUpModel::getLight02Level},
    {"light03", &LevelUpModel::getLight03Level},
    {"light04", &LevelUpModel::getLight04Level},
    {"heartNeed", &LevelUpModel::getHeartNeed},
};

// Level n holds 100 * n + the position of the key, so a key read into the wrong field shows.
std::string levelJson(int level, int offset) {
  std::string json = "{";
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    // The level itself is written plainly. For level 2, "room" at position 3 gives 203, or 253
    // with an offset of 50. Positions end at 18, so even with the offset the values of two levels
    // don't overlap.
    int value = i == 0 ? level : 100 * level + static_cast<int>(i) + offset;
    json += (i ? ", \"" : "\"") + std::string(kFields[i].key) + "\": " + std::to_string(value);
  }
  return json + "}";
}

TEST_F(LevelUpConfigTest, ReadsEveryKeyIntoItsFieldAndKeepsTheFirstOfALevel) {
  // Level 2 comes twice and before level 1. The second copy is shifted by 50, so its values would
  // show if it replaced the first.
  resources.write(LevelUpConfig::kFileName, "[" + levelJson(2, 0) + "," + levelJson(1, 0) + "," +
                                                 levelJson(2, 50) + "]");
  auto* config = LevelUpConfig::sharedLevelUpConfig();
  // The repeated level is not counted.
  EXPECT_EQ(config->getLevelCount(), 2);
  LevelUpModel* level = config->getLevelUpModelByLevel(2);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->getLevel(), 2);
  // Starts at 1 because the level, at position 0, doesn't follow the formula.
  for (std::size_t i = 1; i < std::size(kFields); ++i)
    EXPECT_EQ((level->*kFields[i].get)(), 200 + static_cast<int>(i)) << kFields[i].key;
  EXPECT_TRUE(log.has(toLogId(GameLogId::CatalogueRepeats), "config/config_levelUp.json"));
  EXPECT_EQ(config->getLevelUpModelByLevel(7), nullptr);
}

TEST_F(LevelUpConfigTest, MissingKeysReadAsZeroAndBadFilesGiveAnEmptyCatalogue) {
  resources.write(LevelUpConfig::kFileName, R"([{"level": 1, "heartNeed": 5}])");
  LevelUpModel* level = LevelUpConfig::sharedLevelUpConfig()->getLevelUpModelByLevel(1);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->getFlowerLevel(), 0);
  EXPECT_EQ(level->getHeartNeed(), 5);
  resources.write(LevelUpConfig::kFileName, "[{\"level\": 1,]");
  // Without this the catalogue loaded above would be returned again and the broken file never
  // read. The model taken from it must not be used from here on.
  LevelUpConfig::destory();
  EXPECT_EQ(LevelUpConfig::sharedLevelUpConfig()->getLevelCount(), 0);
  EXPECT_TRUE(log.has(toLogId(GameLogId::DataUnreadable), "config/config_levelUp.json"));
}

}  // namespace
