#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/PlistArray.h"
#include "engine/base/PlistDictionary.h"

namespace engine {

// One value of a property list: a string, an integer, a real, a boolean, a dictionary or an
// array. <date> and <data> are read as strings. Typed reads convert where a value of another
// kind has an obvious meaning (atlases and particle files mix "<string>12</string>" and
// "<integer>12</integer>"), and give the fallback otherwise.
class PlistValue {
 public:
  enum class Type { String, Integer, Real, Boolean, Dictionary, Array };

  PlistValue() : data_(std::string()) {}
  PlistValue(std::string value) : data_(std::move(value)) {}
  PlistValue(const char* value) : data_(std::string(value)) {}
  PlistValue(std::int64_t value) : data_(value) {}
  PlistValue(int value) : data_(std::int64_t{value}) {}
  PlistValue(double value) : data_(value) {}
  PlistValue(bool value) : data_(value) {}
  PlistValue(PlistDictionary value) : data_(std::move(value)) {}
  PlistValue(PlistArray value) : data_(std::move(value)) {}

  Type type() const { return static_cast<Type>(data_.index()); }
  bool isDictionary() const { return type() == Type::Dictionary; }
  bool isArray() const { return type() == Type::Array; }

  // Numbers and booleans as text ("true"/"false"); the fallback for containers.
  std::string asString(const std::string& fallback = "") const;
  // Strings parsed as a whole decimal number; reals truncated; booleans 1/0.
  std::int64_t asInteger(std::int64_t fallback = 0) const;
  double asReal(double fallback = 0.0) const;
  // Strings are false when "", "0" or "false" and true otherwise; numbers when non-zero.
  bool asBool(bool fallback = false) const;

  const PlistDictionary* asDictionary() const { return std::get_if<PlistDictionary>(&data_); }
  PlistDictionary* asDictionary() { return std::get_if<PlistDictionary>(&data_); }
  const PlistArray* asArray() const { return std::get_if<PlistArray>(&data_); }
  PlistArray* asArray() { return std::get_if<PlistArray>(&data_); }

  bool operator==(const PlistValue& other) const { return data_ == other.data_; }

  // The number syntax of <integer> and <real> (blanks around allowed); none when malformed.
  static std::optional<std::int64_t> parseInteger(std::string_view text);
  static std::optional<double> parseReal(std::string_view text);
  static std::string formatReal(double value);  // shortest text that reads back exactly

 private:
  // Order matches Type.
  std::variant<std::string, std::int64_t, double, bool, PlistDictionary, PlistArray> data_;
};

}  // namespace engine
