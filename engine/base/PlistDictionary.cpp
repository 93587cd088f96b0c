/*
 * Keeps key and value pairs in insertion order in a vector, with an index from key to position for
 * lookups. Each key has one entry, and every index position must match the vector, so changes to
 * the set of keys go through insertIfAbsent or erase. The typed getters are built on find and fall
 * back when the key is absent.
 */
#include "engine/base/PlistDictionary.h"

#include "engine/base/PlistValue.h"

namespace engine {

// Defined here, where PlistValue is complete.
PlistDictionary::PlistDictionary() = default;
PlistDictionary::PlistDictionary(const PlistDictionary&) = default;
PlistDictionary::PlistDictionary(PlistDictionary&&) noexcept = default;
PlistDictionary& PlistDictionary::operator=(const PlistDictionary&) = default;
PlistDictionary& PlistDictionary::operator=(PlistDictionary&&) noexcept = default;
PlistDictionary::~PlistDictionary() = default;

std::size_t PlistDictionary::size() const { return entries_.size(); }
bool PlistDictionary::empty() const { return entries_.empty(); }
PlistDictionary::const_iterator PlistDictionary::begin() const { return entries_.begin(); }
PlistDictionary::const_iterator PlistDictionary::end() const { return entries_.end(); }

// The pointer leads into the vector, so adding or erasing entries can invalidate it.
const PlistValue* PlistDictionary::find(std::string_view key) const {
  auto found = index_.find(std::string(key));
  return found == index_.end() ? nullptr : &entries_[found->second].second;
}

PlistValue* PlistDictionary::find(std::string_view key) {
  // Reuses the const lookup; dropping const is valid because this object is not const.
  return const_cast<PlistValue*>(std::as_const(*this).find(key));
}

void PlistDictionary::set(std::string key, PlistValue value) {
  // Replacing a value keeps the key at its old position; only a new key goes to the end.
  if (PlistValue* existing = find(key)) {
    *existing = std::move(value);
    return;
  }
  insertIfAbsent(std::move(key), std::move(value));
}

bool PlistDictionary::insertIfAbsent(std::string key, PlistValue value) {
  // The size before appending is the new entry's position. The index takes a copy of the key, so
  // it can still be moved into the entry below. If the key exists, nothing changes.
  if (!index_.emplace(key, entries_.size()).second) return false;
  entries_.emplace_back(std::move(key), std::move(value));
  return true;
}

bool PlistDictionary::erase(std::string_view key) {
  auto found = index_.find(std::string(key));
  if (found == index_.end()) return false;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(found->second));
  // Entries behind the erased one move down by one, so their stored positions are stale: after
  // erasing position 1 of 3, the last entry is at 1, not 2. Each erase therefore costs time linear
  // in the size.
  reindex();
  return true;
}

void PlistDictionary::reindex() {
  index_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
}

std::string PlistDictionary::getString(std::string_view key, const std::string& fallback) const {
  // The fallback serves a missing key and is also handed to the value's own conversion.
  const PlistValue* value = find(key);
  return value ? value->asString(fallback) : fallback;
}

std::int64_t PlistDictionary::getInteger(std::string_view key, std::int64_t fallback) const {
  const PlistValue* value = find(key);
  return value ? value->asInteger(fallback) : fallback;
}

double PlistDictionary::getReal(std::string_view key, double fallback) const {
  const PlistValue* value = find(key);
  return value ? value->asReal(fallback) : fallback;
}

bool PlistDictionary::getBool(std::string_view key, bool fallback) const {
  const PlistValue* value = find(key);
  return value ? value->asBool(fallback) : fallback;
}

// Null means either no such key or whatever asDictionary reports for the value, so one null check
// is enough for callers.
const PlistDictionary* PlistDictionary::getDictionary(std::string_view key) const {
  const PlistValue* value = find(key);
  return value ? value->asDictionary() : nullptr;
}

const PlistArray* PlistDictionary::getArray(std::string_view key) const {
  const PlistValue* value = find(key);
  return value ? value->asArray() : nullptr;
}

bool PlistDictionary::operator==(const PlistDictionary& other) const {
  // Order counts: the same pairs inserted in a different order compare unequal. The index follows
  // from the entries and needs no comparison.
  return entries_ == other.entries_;
}

}  // namespace engine
