#pragma once

#include <utility>

#include "engine/base/Ref.h"

namespace engine {

// Owning handle to a Ref: retains on copy and assignment, releases on reset and destruction.
template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* object) : object_(object) { if (object_) object_->retain(); }  // NOLINT: implicit by design
  RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
  RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ~RefPtr() { reset(); }

  RefPtr& operator=(const RefPtr& other) { assign(other.object_); return *this; }
  RefPtr& operator=(RefPtr&& other) noexcept {
    if (this != &other) { reset(); object_ = std::exchange(other.object_, nullptr); }
    return *this;
  }
  RefPtr& operator=(T* object) { assign(object); return *this; }

  void reset() { if (object_) std::exchange(object_, nullptr)->release(); }
  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  operator T*() const { return object_; }  // NOLINT: reads like a plain pointer

 private:
  void assign(T* object) {
    if (object) object->retain();
    reset();
    object_ = object;
  }
  T* object_ = nullptr;
};

}  // namespace engine
