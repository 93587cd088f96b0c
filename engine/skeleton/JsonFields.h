#pragma once

#include <json/json.h>

#include <string>

#include "engine/base/Color.h"

namespace engine::skeleton::json {

// Typed reads that never throw: a missing member, a member of another type or a value that is
// not an object gives the default.
const Json::Value* member(const Json::Value& object, const char* key);
float number(const Json::Value& object, const char* key, float fallback);
int integer(const Json::Value& object, const char* key, int fallback);
bool boolean(const Json::Value& object, const char* key, bool fallback);
std::string text(const Json::Value& object, const char* key, const std::string& fallback = {});
float toFloat(const Json::Value& value, float fallback);  // a number value itself
// "RRGGBBAA" or "RRGGBB"; anything else gives the fallback.
Color4F color(const Json::Value& object, const char* key, Color4F fallback = {});

}  // namespace engine::skeleton::json
