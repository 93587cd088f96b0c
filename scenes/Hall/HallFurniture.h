#pragma once

#include "app/LevelUpModel.h"

// The hall's furniture in layout order, each with its variant in a level's model; a picture piece
// swaps its picture, a skeleton piece its skeleton (and the tap areas that go with it).
struct HallFurniture {
  const char* key;
  int (LevelUpModel::*variant)() const;
  bool skeleton;
};

inline constexpr HallFurniture kHallFurniture[] = {
    {"groundup", &LevelUpModel::getGroudUpLevel, false},
    {"grounddown", &LevelUpModel::getGroudDownLevel, false},
    {"room", &LevelUpModel::getRoomLevel, true},
    {"bin", &LevelUpModel::getBinLevel, true},
    {"waterCooler", &LevelUpModel::getWaterCoolerLevel, true},
    {"chairup", &LevelUpModel::getChairUpLevel, false},
    {"chairdown", &LevelUpModel::getChairDownLevel, false},
    {"decoration", &LevelUpModel::getDecorationLevel, true},
    {"light01", &LevelUpModel::getLight01Level, false},
    {"light02", &LevelUpModel::getLight02Level, false},
    {"light03", &LevelUpModel::getLight03Level, false},
    {"light04", &LevelUpModel::getLight04Level, false},
    {"pharmacy", &LevelUpModel::getPharmacyLevel, true},
    {"rack", &LevelUpModel::getRackLevel, true},
    {"counterback", &LevelUpModel::getConterBackLevel, false},
    {"counterfront", &LevelUpModel::getConterFrontLevel, false},
    {"flower", &LevelUpModel::getFlowerLevel, true},
};
