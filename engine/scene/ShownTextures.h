#pragma once

#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

// The textures the sprites of a tree show, once for each sprite; a transition's two scenes are
// part of its tree.
std::vector<const Texture2D*> texturesShownBy(const Node& root);

}  // namespace engine
