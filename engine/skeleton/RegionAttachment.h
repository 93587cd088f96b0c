#pragma once

#include <array>

#include "engine/base/Color.h"
#include "engine/skeleton/Attachment.h"

namespace engine::skeleton {

class Bone;
struct AtlasRegion;

// A textured quad placed in its bone's space. Corners are kept in the order bottom-left,
// top-left, top-right, bottom-right, as (x, y) pairs.
class RegionAttachment : public Attachment {
 public:
  explicit RegionAttachment(std::string name) : Attachment(std::move(name), AttachmentType::Region) {}

  std::string path;  // the atlas region's name
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;  // bone space
  Color4F color;

  // The region to show (not owned; its atlas must outlive the attachment). Sets the texture
  // coordinates; null shows nothing.
  void setRegion(const AtlasRegion* region);
  const AtlasRegion* region() const { return region_; }

  // Recomputes the corners from x, y, rotation, scale, size and the region's stripped whitespace.
  void updateOffset();
  // Takes another attachment's place, turn, scale and size (not its region), then updates the
  // corners: how a picture made in code takes over a slot's setup attachment.
  void copyPlacement(const RegionAttachment& other);
  const std::array<float, 8>& offset() const { return offset_; }
  const std::array<float, 8>& textureCoordinates() const { return uvs_; }

  // The four corners in skeleton space, for a bone whose world transform is up to date.
  void computeWorldVertices(const Bone& bone, std::array<float, 8>& out) const;

 private:
  const AtlasRegion* region_ = nullptr;
  std::array<float, 8> offset_{};
  std::array<float, 8> uvs_{0, 1, 0, 0, 1, 0, 1, 1};
};

}  // namespace engine::skeleton
