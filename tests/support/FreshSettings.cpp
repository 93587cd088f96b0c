#include "support/FreshSettings.h"

#include "engine/base/FileUtils.h"
#include "engine/base/UserDefault.h"
#include "engine/runtime/Runtime.h"

namespace mibbo::testing {

FreshSettings::FreshSettings() {
  engine::UserDefault::destroyInstance();
  engine::FileUtils::getInstance()->setWritablePath(folder_.path());
}

FreshSettings::~FreshSettings() { engine::Runtime::end(engine::Runtime::kStore); }

}  // namespace mibbo::testing
