#pragma once

#include "engine/base/Ref.h"

namespace engine {
class Node;
}

// Receives the night curtain's skip click: that curtain lives on the leaving scene's layer, so no
// Middle layer exists to take it.
class MiddleEvent : public engine::Ref {
 public:
  static MiddleEvent* create() { return engine::createAutoreleased<MiddleEvent>(); }
  bool init() { return true; }
  // Marks the day curtain skipped and goes to the jump type's scene at once.
  void onClick(engine::Node* node, void* data);
};
