#pragma once

#include <climits>
#include <string>

// A key of the saved-settings store together with the value a read answers when the key is absent.
// Keys that are numbered (per story, per slot) hold the prefix; `keyFor` appends the suffix. Every
// write is flushed at once.
// A saved number outside its range (a damaged or edited store) is brought to the nearest bound
// when read, logged, and saved so; a value in range is never rewritten.
struct IntSetting {
  const char* key;
  int defaultValue;
  int minValue = INT_MIN;
  int maxValue = INT_MAX;

  std::string keyFor(int number) const { return key + std::to_string(number); }
  std::string keyFor(const std::string& suffix) const { return key + suffix; }
  int read() const { return readKey(key); }
  void write(int value) const { writeKey(key, value); }
  int readKey(const std::string& fullKey) const;
  void writeKey(const std::string& fullKey, int value) const;
  int clamp(int value) const { return value < minValue ? minValue : value > maxValue ? maxValue : value; }
};

// a + b, held at the bounds of int instead of overflowing.
inline int saturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? INT_MAX : INT_MIN;
}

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
