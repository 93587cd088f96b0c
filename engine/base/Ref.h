#pragma once

namespace engine {

// Intrusive reference count. Objects start with one reference owned by their creator; `create`
// functions hand them over autoreleased, so the pool drops that reference at the end of the frame
// unless somebody retained the object meanwhile.
class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain();
  void release();  // deletes the object when the count reaches zero
  Ref* autorelease();
  unsigned referenceCount() const { return referenceCount_; }

 protected:
  Ref() = default;

 private:
  unsigned referenceCount_ = 1;
};

// Builds a reference-counted object in two phases: construct, then init. Returns the object
// autoreleased, or null (after destroying it) when init fails.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
  T* object = new T();
  if (!object->init(static_cast<Args&&>(args)...)) {
    delete object;
    return nullptr;
  }
  object->autorelease();
  return object;
}

// Retains a new value before releasing the old one, so assigning an object to itself is safe.
template <typename T>
void assignRetained(T*& slot, T* value) {
  if (value) value->retain();
  if (slot) slot->release();
  slot = value;
}

}  // namespace engine
