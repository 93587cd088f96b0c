#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class PlistValue;

// An ordered list of property-list values.
class PlistArray {
 public:
  PlistArray();
  PlistArray(const PlistArray&);
  PlistArray(PlistArray&&) noexcept;
  PlistArray& operator=(const PlistArray&);
  PlistArray& operator=(PlistArray&&) noexcept;
  ~PlistArray();

  using iterator = std::vector<PlistValue>::iterator;
  using const_iterator = std::vector<PlistValue>::const_iterator;

  // Out of line: the element type is incomplete here.
  std::size_t size() const;
  bool empty() const;
  const PlistValue& at(std::size_t index) const;  // index < size()
  PlistValue& at(std::size_t index);
  void push_back(PlistValue value);

  const_iterator begin() const;
  const_iterator end() const;
  iterator begin();
  iterator end();

  bool operator==(const PlistArray& other) const;

 private:
  std::vector<PlistValue> items_;
};

}  // namespace engine
