#pragma once

#include "engine/base/RefPtr.h"

namespace engine::skeleton {

// A new object whose only reference is the returned handle: nothing goes through the autorelease
// pool, so worker threads may build data this way.
template <typename T>
RefPtr<T> makeOwned() {
  T* object = new T();
  RefPtr<T> held(object);
  object->release();
  return held;
}

}  // namespace engine::skeleton
