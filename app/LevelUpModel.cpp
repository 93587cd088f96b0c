/*
 * Makes the level model through the engine's autorelease helper.
 */
#include "app/LevelUpModel.h"

LevelUpModel* LevelUpModel::create() { return engine::createAutoreleased<LevelUpModel>(); }
