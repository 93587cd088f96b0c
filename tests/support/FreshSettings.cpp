/*
 * Closes any open settings store before moving the writable path, so the next one opens in the new
 * folder.
 */
#include "support/FreshSettings.h"

#include "engine/base/FileUtils.h"
#include "engine/base/UserDefault.h"

namespace mibbo::testing {

FreshSettings::FreshSettings() {
  engine::UserDefault::destroyInstance();
  engine::FileUtils::getInstance()->setWritablePath(folder_.path());
}

// Runs before folder_ is destroyed, so the store closes while its folder still exists.
FreshSettings::~FreshSettings() { engine::UserDefault::destroyInstance(); }

}  // namespace mibbo::testing
