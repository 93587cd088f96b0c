/*
 * Converts property-list values from one kind to another. Each typed read switches on the kind the
 * value holds, sends strings through the static parsers and falls back for dictionaries and
 * arrays. Integer and real parsing share one template, which takes a text whole or not at all, so
 * half-read numbers do not reach a caller.
 */
#include "engine/base/PlistValue.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// A whole number (optionally signed, surrounding blanks allowed) or nothing.
template <typename Number>
std::optional<Number> parseWhole(std::string_view text) {
  text = trimmed(text);
  // std::from_chars takes a minus sign but no plus sign, so "+12" has to lose its first character
  // to be read as 12.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  Number number{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars stops at the first character it cannot use: "12px" leaves `end` before "px" and so
  // gives nothing. A number too large for the type sets `error`.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return number;
}

}  // namespace

std::optional<std::int64_t> PlistValue::parseInteger(std::string_view text) {
  return parseWhole<std::int64_t>(text);
}

std::optional<double> PlistValue::parseReal(std::string_view text) {
  return parseWhole<double>(text);
}

std::string PlistValue::formatReal(double value) {
  char buffer[32];
  // Without a precision argument to_chars writes the shortest exact form, at most 24 characters
  // for a double, so 32 are enough.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

std::string PlistValue::asString(const std::string& fallback) const {
  switch (type()) {
    case Type::String: return std::get<std::string>(data_);
    case Type::Integer: return std::to_string(std::get<std::int64_t>(data_));
    case Type::Real: return formatReal(std::get<double>(data_));
    case Type::Boolean: return std::get<bool>(data_) ? "true" : "false";
    default: return fallback;
  }
}

std::int64_t PlistValue::asInteger(std::int64_t fallback) const {
  switch (type()) {
    // The text "3.7" gives the fallback, because the integer parser stops at the dot, while the
    // real 3.7 gives 3.
    case Type::String: return parseInteger(std::get<std::string>(data_)).value_or(fallback);
    case Type::Integer: return std::get<std::int64_t>(data_);
    case Type::Real: {
      double real = std::get<double>(data_);
      // Casting a NaN, an infinity or a double beyond the 64-bit range is undefined behaviour. The
      // limit lies just below 2^63, about 9.223e18.
      bool representable = std::isfinite(real) && std::fabs(real) < 9.2e18;
      return representable ? static_cast<std::int64_t>(real) : fallback;
    }
    case Type::Boolean: return std::get<bool>(data_) ? 1 : 0;
    default: return fallback;
  }
}

double PlistValue::asReal(double fallback) const {
  switch (type()) {
    case Type::String: return parseReal(std::get<std::string>(data_)).value_or(fallback);
    case Type::Integer: return static_cast<double>(std::get<std::int64_t>(data_));
    case Type::Real: return std::get<double>(data_);
    case Type::Boolean: return std::get<bool>(data_) ? 1.0 : 0.0;
    default: return fallback;
  }
}

bool PlistValue::asBool(bool fallback) const {
  switch (type()) {
    case Type::String: {
      const auto& text = std::get<std::string>(data_);
      // The comparison is exact, so "0.0" and "False" both count as true.
      return !(text.empty() || text == "0" || text == "false");
    }
    case Type::Integer: return std::get<std::int64_t>(data_) != 0;
    case Type::Real: return std::get<double>(data_) != 0.0;
    case Type::Boolean: return std::get<bool>(data_);
    default: return fallback;
  }
}

}  // namespace engine
