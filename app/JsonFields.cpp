/*
 * Reads members of a JSON object with the kind checked first, both readers going through member()
 * for the lookup.
 */
#include "app/JsonFields.h"

#include <cstring>

#include "engine/base/Log.h"

namespace {

constexpr const char* kTag = "JsonFields";

const Json::Value* member(const Json::Value& object, const char* key) {
  // jsoncpp's find() expects an object or null, so other kinds stop here.
  if (!object.isObject()) return nullptr;
  return object.find(key, key + std::strlen(key));
}

}  // namespace

int JsonFields::readInt(const Json::Value& object, const char* key) {
  const Json::Value* found = member(object, key);
  if (!found) return 0;
  // isInt() also accepts a whole real such as 3.0, but not 3.5.
  if (found->isInt()) return found->asInt();
  MB_LOGW(kTag, "\"%s\" is not an integer: read as 0", key);
  return 0;
}

std::string JsonFields::readString(const Json::Value& object, const char* key) {
  const Json::Value* found = member(object, key);
  if (!found) return {};
  if (found->isString()) return found->asString();
  MB_LOGW(kTag, "\"%s\" is not a string: read as \"\"", key);
  return {};
}
