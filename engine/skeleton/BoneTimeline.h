#pragma once

#include <vector>

#include "engine/skeleton/Keyframes.h"
#include "engine/skeleton/Timeline.h"

namespace engine::skeleton {

// Rotation (degrees added to the setup rotation), translation (added to the setup position) or
// scale (multiplying the setup scale) of one bone.
class BoneTimeline : public Timeline {
 public:
  enum class Kind { Rotate, Translate, Scale };

  BoneTimeline(Kind kind, int boneIndex) : kind_(kind), boneIndex_(boneIndex) {}

  Kind kind() const { return kind_; }
  int boneIndex() const { return boneIndex_; }
  float duration() const { return keys_.lastTime(); }
  void addFrame(float time, float first, float second, Curve curve);
  void apply(Skeleton& skeleton, float time, float alpha) const override;

 private:
  void valueAt(float time, int frame, float& first, float& second) const;

  Kind kind_;
  int boneIndex_;
  Keyframes keys_;
  std::vector<float> values_;  // two per key (rotation uses the first)
};

}  // namespace engine::skeleton
