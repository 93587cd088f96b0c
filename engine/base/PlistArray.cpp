/*
 * Forwards a value list to the vector it wraps. The bodies live here because the header only
 * forward-declares the element type, which lets arrays and values contain each other.
 */
#include "engine/base/PlistArray.h"

#include "engine/base/PlistValue.h"

namespace engine {

// Defined here, where PlistValue is complete.
PlistArray::PlistArray() = default;
PlistArray::PlistArray(const PlistArray&) = default;
PlistArray::PlistArray(PlistArray&&) noexcept = default;
PlistArray& PlistArray::operator=(const PlistArray&) = default;
PlistArray& PlistArray::operator=(PlistArray&&) noexcept = default;
PlistArray::~PlistArray() = default;

std::size_t PlistArray::size() const { return items_.size(); }
bool PlistArray::empty() const { return items_.empty(); }
// Uses the vector's checked access: an index past the end throws std::out_of_range.
const PlistValue& PlistArray::at(std::size_t index) const { return items_.at(index); }
PlistValue& PlistArray::at(std::size_t index) { return items_.at(index); }
PlistArray::const_iterator PlistArray::begin() const { return items_.begin(); }
PlistArray::const_iterator PlistArray::end() const { return items_.end(); }
PlistArray::iterator PlistArray::begin() { return items_.begin(); }
PlistArray::iterator PlistArray::end() { return items_.end(); }

// Growing may move the storage, so references and iterators taken earlier must not be used
// afterwards.
void PlistArray::push_back(PlistValue value) { items_.push_back(std::move(value)); }

bool PlistArray::operator==(const PlistArray& other) const { return items_ == other.items_; }

}  // namespace engine
