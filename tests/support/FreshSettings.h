#pragma once

#include "support/TemporaryFolder.h"

namespace mibbo::testing {

// Points the writable folder at a new temporary folder, so the saved-settings store starts empty,
// and closes the store again on destruction.
class FreshSettings {
 public:
  FreshSettings();
  ~FreshSettings();
  FreshSettings(const FreshSettings&) = delete;
  FreshSettings& operator=(const FreshSettings&) = delete;

  const TemporaryFolder& folder() const { return folder_; }

 private:
  TemporaryFolder folder_;
};

}  // namespace mibbo::testing
