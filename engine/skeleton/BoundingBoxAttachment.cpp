/*
 * Carries a polygon's points through the bone's matrix and adds the bone's world position.
 */
#include "engine/skeleton/BoundingBoxAttachment.h"

#include "engine/skeleton/Bone.h"

namespace engine::skeleton {

void BoundingBoxAttachment::computeWorldVertices(const Bone& bone, std::vector<float>& out) const {
  out.resize(vertices.size());
  // The i + 1 bound keeps an unpaired last value from being read as a point.
  for (std::size_t i = 0; i + 1 < vertices.size(); i += 2) {
    out[i] = bone.a * vertices[i] + bone.c * vertices[i + 1] + bone.worldX;
    out[i + 1] = bone.b * vertices[i] + bone.d * vertices[i + 1] + bone.worldY;
  }
}

}  // namespace engine::skeleton
