/*
 * Loads the level catalogue once and answers lookups by level number. CatalogueLoader walks the
 * JSON array, levelFrom() turns each element into a model through the kFields table, and the
 * model's own level becomes its map key. The map's RefPtr entries hold the models for as long as
 * the instance lives.
 */
#include "app/LevelUpConfig.h"

#include "app/CatalogueLoader.h"
#include "app/JsonFields.h"
#include "engine/base/Log.h"

namespace {

constexpr const char* kTag = "LevelUpConfig";
LevelUpConfig* instance = nullptr;

using Setter = void (LevelUpModel::*)(int);
// Each key must match the spelling used in the file, "conterback" included: readInt gives 0 for a
// missing key without a log line, and 0 hides the piece.
constexpr struct { const char* key; Setter set; } kFields[] = {
    {"level", &LevelUpModel::setLevel},
    {"groundup", &LevelUpModel::setGroudUpLevel},
    {"grounddown", &LevelUpModel::setGroudDownLevel},
    {"room", &LevelUpModel::setRoomLevel},
    {"bin", &LevelUpModel::setBinLevel},
    {"waterCooler", &LevelUpModel::setWaterCoolerLevel},
    {"chairup", &LevelUpModel::setChairUpLevel},
    {"chairdown", &LevelUpModel::setChairDownLevel},
    {"decoration", &LevelUpModel::setDecorationLevel},
    {"pharmacy", &LevelUpModel::setPharmacyLevel},
    {"rack", &LevelUpModel::setRackLevel},
    {"conterback", &LevelUpModel::setConterBackLevel},
    {"conterfront", &LevelUpModel::setConterFrontLevel},
    {"flower", &LevelUpModel::setFlowerLevel},
    {"light01", &LevelUpModel::setLight01Level},
    {"light02", &LevelUpModel::setLight02Level},
    {"light03", &LevelUpModel::setLight03Level},
    {"light04", &LevelUpModel::setLight04Level},
    {"heartNeed", &LevelUpModel::setHeartNeed},
};

LevelUpModel* levelFrom(const Json::Value& element) {
  LevelUpModel* level = LevelUpModel::create();
  for (const auto& field : kFields) (level->*field.set)(JsonFields::readInt(element, field.key));
  return level;
}

}  // namespace

LevelUpConfig* LevelUpConfig::sharedLevelUpConfig() {
  if (!instance) {
    instance = new LevelUpConfig();
    instance->setLevelUpConfig();
  }
  return instance;
}

void LevelUpConfig::destory() {
  if (instance) instance->release();
  instance = nullptr;
}

// Calling this again adds only level numbers not yet in the map; models already loaded stay as
// they are.
void LevelUpConfig::setLevelUpConfig() {
  CatalogueLoader::load(kFileName, levels_, levelFrom,
                        [](const LevelUpModel& model) { return model.getLevel(); });
}

LevelUpModel* LevelUpConfig::getLevelUpModelByLevel(int level) const {
  auto found = levels_.find(level);
  // The caller gets a borrowed pointer; to outlive destory() it needs its own reference.
  if (found != levels_.end()) return found->second;
  MB_LOGE(kTag, "getLevelUpModelByLevel: no level %d", level);
  return nullptr;
}
