/*
 * Walks a node tree depth first and gathers the texture of each sprite that has one, a parent's
 * before its children's.
 */
#include "engine/scene/ShownTextures.h"

#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"

namespace engine {
namespace {

void collect(const Node* node, std::vector<const Texture2D*>& found) {
  if (!node) return;
  auto* sprite = dynamic_cast<const Sprite*>(node);
  if (sprite && sprite->getTexture()) found.push_back(sprite->getTexture());
  // The two scenes are fetched through their getters, apart from the child list; a null one adds
  // nothing.
  if (auto* transition = dynamic_cast<const TransitionScene*>(node)) {
    collect(transition->getOutScene(), found);
    collect(transition->getInScene(), found);
  }
  for (const Node* child : node->getChildren()) collect(child, found);
}

}  // namespace

std::vector<const Texture2D*> texturesShownBy(const Node& root) {
  std::vector<const Texture2D*> found;
  collect(&root, found);
  return found;
}

}  // namespace engine
