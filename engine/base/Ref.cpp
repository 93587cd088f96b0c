/*
 * Counts the owners of an object: the last release deletes it, while autorelease leaves the count
 * alone and hands one reference to the current pool.
 */
#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
  assert(referenceCount_ > 0 && "retain on a released object");
  ++referenceCount_;
}

void Ref::release() {
  assert(referenceCount_ > 0 && "release on a released object: a retain is missing");
  if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::current().add(this);
  return this;
}

}  // namespace engine
