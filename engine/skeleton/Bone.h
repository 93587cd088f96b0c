#pragma once

#include "engine/base/Geometry.h"
#include "engine/skeleton/FastTrig.h"
#include "engine/skeleton/SetupData.h"

namespace engine::skeleton {

// x' = a x + c y + worldX, y' = b x + d y + worldY.
struct WorldTransform {
  float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
};

// A bone of a skeleton instance: its local pose (what animations change) and its world
// transform in skeleton space. The per-frame part is inline: it runs for every bone every frame.
class Bone : public WorldTransform {
 public:
  Bone(const BoneData& data, Bone* parent)
      : data_(&data), parent_(parent), mode_(data.transformMode) {
    setToSetupPose();
  }

  const BoneData& data() const { return *data_; }
  Bone* parent() const { return parent_; }

  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // local pose; degrees

  void setToSetupPose();
  // `parent` is the parent bone's transform, or the skeleton's root transform for a root bone;
  // `flipX`, `flipY` tell the root transform's mirroring, which every bone keeps.
  void updateWorldTransform(const WorldTransform& parent, bool flipX, bool flipY) {
    if (mode_ == TransformMode::Normal) {
      inheritFully(parent);
      return;
    }
    const WorldTransform p = parent;
    float la, lb, lc, ld;
    localLinearPart(la, lb, lc, ld);
    worldX = p.a * x + p.c * y + p.worldX;
    worldY = p.b * x + p.d * y + p.worldY;
    inheritPartially(p, flipX, flipY, la, lb, lc, ld);
  }
  // The world transform of a bone in TransformMode::Normal: parent times local.
  void inheritFully(const WorldTransform& parent) {
    const WorldTransform p = parent;
    float la, lb, lc, ld;
    localLinearPart(la, lb, lc, ld);
    // Written as one value: the next bone, often a child, reads it back at once, and a store
    // of the whole lets that read be served from the store.
    static_cast<WorldTransform&>(*this) = {p.a * la + p.c * lb, p.b * la + p.d * lb,
                                           p.a * lc + p.c * ld, p.b * lc + p.d * ld,
                                           p.a * x + p.c * y + p.worldX, p.b * x + p.d * y + p.worldY};
  }
  bool inheritsFully() const { return mode_ == TransformMode::Normal; }
  // The kept sine and cosine are not those of the rotation.
  bool turned() const { return rotation != cachedRotation_; }
  // Keeps the sine and cosine of `degrees`, the rotation, worked out many bones at a time.
  void keepSinCos(float degrees, float sine, float cosine) {
    cachedRotation_ = degrees, sine_ = sine, cosine_ = cosine;
  }

  float worldRotation() const;  // degrees, of the bone's x axis
  float worldScaleX() const;
  float worldScaleY() const;
  Vec2 worldPosition() const { return {worldX, worldY}; }
  Vec2 localToWorld(Vec2 local) const;
  Vec2 worldToLocal(Vec2 world) const;

 private:
  // Local rotation times scale; the sine and cosine are kept while the rotation stays the same.
  void localLinearPart(float& la, float& lb, float& lc, float& ld) {
    if (turned()) {
      sinCosDegrees(rotation, sine_, cosine_);
      cachedRotation_ = rotation;
    }
    la = cosine_ * scaleX, lb = sine_ * scaleX;
    lc = -sine_ * scaleY, ld = cosine_ * scaleY;
  }
  void inheritPartially(const WorldTransform& parent, bool flipX, bool flipY,
                        float la, float lb, float lc, float ld);

  const BoneData* data_;
  Bone* parent_;
  TransformMode mode_;  // the data's, kept here: read for every bone every frame
  float cachedRotation_ = 0, sine_ = 0, cosine_ = 1;  // sin and cos of cachedRotation_
};

}  // namespace engine::skeleton
