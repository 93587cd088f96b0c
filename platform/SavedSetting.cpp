#include "platform/SavedSetting.h"

#include "engine/base/UserDefault.h"
#include "platform/PlatformLogMessages.h"

namespace {
// Moves typed settings to and from the engine's UserDefault store, checking only integers against
// a range.
engine::UserDefault& store() { return *engine::UserDefault::getInstance(); }
}  // namespace

int IntSetting::readKey(const std::string& fullKey) const {
  const int saved = store().getIntegerForKey(fullKey, defaultValue);
  const int value = clamp(saved);
  // With a range of 0 to 3, a saved 7 becomes 3, is logged and written back, so the next read
  // finds 3 and returns here.
  if (value == saved) return value;
  PLATFORM_LOG(Warn, "SavedSetting", SettingOutOfRange, fullKey.c_str(), saved, minValue, maxValue, value);
  writeKey(fullKey, value);
  return value;
}

// Stores the value unclamped; the range is applied by readKey.
void IntSetting::writeKey(const std::string& fullKey, int value) const {
  store().setIntegerForKey(fullKey, value);
  store().flush();
}

bool BoolSetting::read() const { return store().getBoolForKey(key, defaultValue); }

void BoolSetting::write(bool value) const {
  store().setBoolForKey(key, value);
  store().flush();
}

std::string StringSetting::readKey(const std::string& fullKey) const {
  return store().getStringForKey(fullKey, defaultValue);
}

void StringSetting::writeKey(const std::string& fullKey, const std::string& value) const {
  store().setStringForKey(fullKey, value);
  store().flush();
}
