/*
 * Reads typed values out of parsed JSON, falling back where the data doesn't fit. The keyed
 * readers go through member, which treats an explicit null like a missing key, and then check the
 * type before converting. Numbers are clamped before they are narrowed.
 */
#include "engine/skeleton/JsonFields.h"

#include <algorithm>
#include <cstdlib>

namespace engine::skeleton::json {
namespace {

constexpr double kLargest = 1e30;  // finite in float, far beyond any sensible skeleton value

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

const Json::Value* member(const Json::Value& object, const char* key) {
  if (!object.isObject()) return nullptr;
  // find takes the key as a begin and end pointer, hence the length.
  const Json::Value* found = object.find(key, key + std::char_traits<char>::length(key));
  return found && !found->isNull() ? found : nullptr;
}

float toFloat(const Json::Value& value, float fallback) {
  if (!value.isNumeric()) return fallback;
  // Clamped while still a double, as converting one beyond float's range is undefined: 1e300
  // becomes 1e30.
  return static_cast<float>(std::clamp(value.asDouble(), -kLargest, kLargest));
}

float number(const Json::Value& object, const char* key, float fallback) {
  const Json::Value* value = member(object, key);
  return value ? toFloat(*value, fallback) : fallback;
}

int integer(const Json::Value& object, const char* key, int fallback) {
  const Json::Value* value = member(object, key);
  if (!value || !value->isNumeric()) return fallback;
  if (value->isInt()) return value->asInt();
  // Fractions and numbers outside int's range arrive here: 3.7 truncates to 3 and 1e12 becomes
  // 2147483647.
  return static_cast<int>(std::clamp(value->asDouble(), -2147483647.0, 2147483647.0));
}

bool boolean(const Json::Value& object, const char* key, bool fallback) {
  const Json::Value* value = member(object, key);
  return value && value->isBool() ? value->asBool() : fallback;
}

std::string text(const Json::Value& object, const char* key, const std::string& fallback) {
  const Json::Value* value = member(object, key);
  return value && value->isString() ? value->asString() : fallback;
}

Color4F color(const Json::Value& object, const char* key, Color4F fallback) {
  const std::string hex = text(object, key);
  if (hex.size() != 8 && hex.size() != 6) return fallback;
  // Alpha starts at 1, so six digits give an opaque colour.
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = hexDigit(hex[i]), low = hexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return fallback;
    // Two digits make one channel: "80" is 8 * 16 + 0 = 128, or about 0.502.
    channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine::skeleton::json
