/*
 * Turns a region's placement into four corners in bone space, and those into skeleton space for a
 * given bone. updateOffset caches the corners in offset_, which computeWorldVertices reads, so it
 * must run again after a placement field or the region changes; setRegion refreshes just the
 * texture coordinates.
 */
#include "engine/skeleton/RegionAttachment.h"

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/FastTrig.h"

namespace engine::skeleton {

void RegionAttachment::setRegion(const AtlasRegion* region) {
  region_ = region;
  if (!region) return;
  const float u = region->u, v = region->v, u2 = region->u2, v2 = region->v2;
  if (region->rotate) {
    // The picture lies a quarter turn round in the atlas, so the quad's left edge runs along v2,
    // from u2 to u.
    uvs_ = {u2, v2, u, v2, u, v, u2, v};
  } else {
    uvs_ = {u, v2, u, v, u2, v, u2, v2};
  }
}

void RegionAttachment::updateOffset() {
  float left = -width / 2 * scaleX, bottom = -height / 2 * scaleY;
  float right = -left, top = -bottom;
  if (region_ && region_->originalWidth > 0 && region_->originalHeight > 0) {
    const float regionScaleX = width / static_cast<float>(region_->originalWidth) * scaleX;
    const float regionScaleY = height / static_cast<float>(region_->originalHeight) * scaleY;
    // With width 100, original width 50 and scaleX 1, the factor is 2: offsetX 5 moves left from
    // -50 to -40, and a region width of 30 puts right at 20.
    left += region_->offsetX * regionScaleX;
    bottom += region_->offsetY * regionScaleY;
    right = left + static_cast<float>(region_->width) * regionScaleX;
    top = bottom + static_cast<float>(region_->height) * regionScaleY;
  }
  float sine = 0, cosine = 1;
  sinCosDegrees(rotation, sine, cosine);
  const std::array<float, 8> corners = {left, bottom, left, top, right, top, right, bottom};
  for (int i = 0; i < 8; i += 2) {
    // Turned about the centre first, then moved, so x and y aren't rotated.
    offset_[i] = corners[i] * cosine - corners[i + 1] * sine + x;
    offset_[i + 1] = corners[i] * sine + corners[i + 1] * cosine + y;
  }
}

void RegionAttachment::copyPlacement(const RegionAttachment& other) {
  x = other.x, y = other.y, rotation = other.rotation;
  scaleX = other.scaleX, scaleY = other.scaleY;
  width = other.width, height = other.height;
  updateOffset();
}

void RegionAttachment::computeWorldVertices(const Bone& bone, std::array<float, 8>& out) const {
  for (int i = 0; i < 8; i += 2) {
    out[i] = bone.a * offset_[i] + bone.c * offset_[i + 1] + bone.worldX;
    out[i + 1] = bone.b * offset_[i] + bone.d * offset_[i + 1] + bone.worldY;
  }
}

}  // namespace engine::skeleton
