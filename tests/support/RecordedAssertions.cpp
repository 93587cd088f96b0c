/*
 * Swaps in an assertion handler that keeps just the failing id, and holds the replaced handler
 * until destruction. Nested recorders must therefore end in reverse order of creation.
 */
#include "support/RecordedAssertions.h"

#include <utility>

namespace mibbo::testing {

RecordedAssertions::RecordedAssertions()
    : previous_(engine::Assertions::setHandler(
          [this](engine::LogId id, const char*, const char*, int) { failed_.push_back(id); })) {}

RecordedAssertions::~RecordedAssertions() { engine::Assertions::setHandler(std::move(previous_)); }

std::vector<engine::LogId> RecordedAssertions::expected(std::vector<engine::LogId> ids) {
  return engine::Assertions::kActive ? ids : std::vector<engine::LogId>{};
}

}  // namespace mibbo::testing
