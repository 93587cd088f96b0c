#pragma once

#include <vector>

#include "engine/skeleton/Attachment.h"

namespace engine::skeleton {

class Bone;

// A polygon in its bone's space, for hit tests; never drawn.
class BoundingBoxAttachment : public Attachment {
 public:
  explicit BoundingBoxAttachment(std::string name)
      : Attachment(std::move(name), AttachmentType::BoundingBox) {}

  std::vector<float> vertices;  // x, y pairs

  // The polygon in skeleton space; `out` is resized to vertices.size().
  void computeWorldVertices(const Bone& bone, std::vector<float>& out) const;
};

}  // namespace engine::skeleton
