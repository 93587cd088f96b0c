#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a node tree that the director runs. It covers the design resolution, its anchor
// (0.5, 0.5) is ignored for positioning.
class Scene : public Node {
 public:
  Scene() = default;
  static Scene* create();
  bool init() override;

};

}  // namespace engine
