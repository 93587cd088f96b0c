#pragma once

#include <vector>

#include "engine/base/Assert.h"

namespace mibbo::testing {

// Records the assertions that fail while it lives instead of stopping the program, for tests
// that provoke a programmer's error on purpose; restores the previous handler after.
class RecordedAssertions {
 public:
  RecordedAssertions();
  ~RecordedAssertions();
  RecordedAssertions(const RecordedAssertions&) = delete;
  RecordedAssertions& operator=(const RecordedAssertions&) = delete;

  const std::vector<engine::LogId>& failed() const { return failed_; }
  // What `failed` holds after these faults: the ids where assertions are active, else nothing.
  static std::vector<engine::LogId> expected(std::vector<engine::LogId> ids);

 private:
  engine::Assertions::Handler previous_;
  std::vector<engine::LogId> failed_;
};

}  // namespace mibbo::testing
