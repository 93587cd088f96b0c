#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class PlistArray;
class PlistValue;

// String keys to property-list values, kept in insertion (file) order. Keys are unique:
// `set` replaces the value of an existing key in place, and a reader keeps the first of
// duplicated keys.
class PlistDictionary {
 public:
  using Entry = std::pair<std::string, PlistValue>;

  PlistDictionary();
  PlistDictionary(const PlistDictionary&);
  PlistDictionary(PlistDictionary&&) noexcept;
  PlistDictionary& operator=(const PlistDictionary&);
  PlistDictionary& operator=(PlistDictionary&&) noexcept;
  ~PlistDictionary();

  using const_iterator = std::vector<Entry>::const_iterator;

  // Out of line: the value type is incomplete here.
  std::size_t size() const;
  bool empty() const;
  bool contains(std::string_view key) const { return find(key) != nullptr; }
  const PlistValue* find(std::string_view key) const;  // null when absent
  PlistValue* find(std::string_view key);
  void set(std::string key, PlistValue value);
  bool insertIfAbsent(std::string key, PlistValue value);  // false (and unchanged) when present
  bool erase(std::string_view key);

  // Typed reads of a member with the conversions of PlistValue; the fallback when absent.
  std::string getString(std::string_view key, const std::string& fallback = "") const;
  std::int64_t getInteger(std::string_view key, std::int64_t fallback = 0) const;
  double getReal(std::string_view key, double fallback = 0.0) const;
  bool getBool(std::string_view key, bool fallback = false) const;
  const PlistDictionary* getDictionary(std::string_view key) const;  // null unless a dictionary
  const PlistArray* getArray(std::string_view key) const;            // null unless an array

  const_iterator begin() const;
  const_iterator end() const;

  bool operator==(const PlistDictionary& other) const;  // same entries in the same order

 private:
  void reindex();

  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t> index_;  // key -> position in entries_
};

}  // namespace engine
