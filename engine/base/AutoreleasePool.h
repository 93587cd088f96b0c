#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds the references handed over by `autorelease` until the director drains the pool, once a
// frame. Main thread only.
class AutoreleasePool {
 public:
  static AutoreleasePool& current();

  void add(Ref* object);
  void drain();  // releases every object added so far, including objects added while draining
  bool contains(const Ref* object) const;
  std::size_t size() const { return objects_.size(); }

 private:
  std::vector<Ref*> objects_;
};

}  // namespace engine
