/*
 * Closes the settings store before the writable path moves to the temporary folder, and again
 * before that folder is deleted.
 */
#include "support/FreshSettings.h"

#include "engine/base/FileUtils.h"
#include "engine/runtime/Runtime.h"

namespace mibbo::testing {

FreshSettings::FreshSettings() {
  engine::Runtime::end(engine::Runtime::kStore);
  engine::FileUtils::getInstance()->setWritablePath(folder_.path());
}

FreshSettings::~FreshSettings() { engine::Runtime::end(engine::Runtime::kStore); }

}  // namespace mibbo::testing
