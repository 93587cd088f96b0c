#pragma once

#include <string>

// A key of the saved-settings store together with the value a read answers when the key is absent.
// Keys that are numbered (per story, per slot) hold the prefix; `keyFor` appends the suffix. Every
// write is flushed at once.
struct IntSetting {
  const char* key;
  int defaultValue;

  std::string keyFor(int number) const { return key + std::to_string(number); }
  std::string keyFor(const std::string& suffix) const { return key + suffix; }
  int read() const { return readKey(key); }
  void write(int value) const { writeKey(key, value); }
  int readKey(const std::string& fullKey) const;
  void writeKey(const std::string& fullKey, int value) const;
};

struct BoolSetting {
  const char* key;
  bool defaultValue;

  bool read() const;
  void write(bool value) const;
};

struct StringSetting {
  const char* key;
  const char* defaultValue;

  std::string keyFor(const std::string& suffix) const { return key + suffix; }
  std::string read() const { return readKey(key); }
  void write(const std::string& value) const { writeKey(key, value); }
  std::string readKey(const std::string& fullKey) const;
  void writeKey(const std::string& fullKey, const std::string& value) const;
};
