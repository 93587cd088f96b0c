#pragma once

#include <string>

// A key of the saved-settings store together with the value a read answers when the key is absent.
// Keys that are numbered (per story, per slot) hold the prefix; `keyFor` appends the suffix.
struct IntSetting {
  const char* key;
  int defaultValue;
  std::string keyFor(int number) const { return key + std::to_string(number); }
  std::string keyFor(const std::string& suffix) const { return key + suffix; }
};

struct BoolSetting {
  const char* key;
  bool defaultValue;
};

struct StringSetting {
  const char* key;
  const char* defaultValue;
  std::string keyFor(const std::string& suffix) const { return key + suffix; }
};
