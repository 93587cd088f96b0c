#pragma once

#include <cmath>
#include <vector>

#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Keyframes.h"
#include "engine/skeleton/Timeline.h"

namespace engine::skeleton {

// Rotation (degrees added to the setup rotation), translation (added to the setup position) or
// scale (multiplying the setup scale) of one bone. The pose is inline: it runs for every
// timeline every frame.
class BoneTimeline : public Timeline {
 public:
  enum class Kind { Rotate, Translate, Scale };

  BoneTimeline(Kind kind, int boneIndex) : kind_(kind), boneIndex_(boneIndex) {}

  Kind kind() const { return kind_; }
  int boneIndex() const { return boneIndex_; }
  float duration() const { return keys_.lastTime(); }
  void addFrame(float time, float first, float second, Curve curve);
  void apply(Skeleton& skeleton, float time, float alpha) const override;

  // Poses bones[boneIndex()] of a skeleton's bones at `time`, as apply does. `kind` is kind():
  // an animation keeps its timelines apart by kind, so that a loop over them has no branch on it.
  template <Kind kind>
  void pose(Bone* bones, float time, float alpha) const {
    const int frame = keys_.frameAt(time);
    if (frame < 0) return;
    float first, second;
    valueAt<kind>(time, frame, first, second);
    poseBone<kind>(bones[boneIndex_], first, second, alpha);
  }

  const Keyframes& keys() const { return keys_; }
  // The two values of a key (rotation uses the first).
  float first(int frame) const { return values_[2 * frame]; }
  float second(int frame) const { return values_[2 * frame + 1]; }

  // The change of the first value from one key to the next: rotation turns the short way round.
  static float firstChange(Kind kind, float from, float to) {
    return kind == Kind::Rotate ? wrapDegrees(to - from) : to - from;
  }
  // Blends a bone towards these values (relative to its setup pose) by alpha.
  template <Kind kind>
  static void poseBone(Bone& bone, float first, float second, float alpha) {
    const BoneData& setup = bone.data();
    if constexpr (kind == Kind::Rotate) {
      bone.rotation += wrapDegrees(setup.rotation + first - bone.rotation) * alpha;
    } else if constexpr (kind == Kind::Translate) {
      bone.x += (setup.x + first - bone.x) * alpha;
      bone.y += (setup.y + second - bone.y) * alpha;
    } else {
      bone.scaleX += (setup.scaleX * first - bone.scaleX) * alpha;
      bone.scaleY += (setup.scaleY * second - bone.scaleY) * alpha;
    }
  }

 private:
  // The same angle within [-180, 180].
  static float wrapDegrees(float degrees) {
    if (degrees >= -180.0f && degrees <= 180.0f) return degrees;  // nearly always
    return degrees - 360.0f * std::ceil(degrees / 360.0f - 0.5f);
  }

  // Rotation keys turn the short way round between two keys.
  template <Kind kind>
  void valueAt(float time, int frame, float& first, float& second) const {
    first = values_[2 * frame], second = values_[2 * frame + 1];
    if (frame + 1 >= keys_.count()) return;
    const float fraction = keys_.easedFraction(frame, time);
    const float nextFirst = values_[2 * frame + 2], nextSecond = values_[2 * frame + 3];
    first += firstChange(kind, first, nextFirst) * fraction;
    second += (nextSecond - second) * fraction;
  }

  Kind kind_;
  int boneIndex_;
  Keyframes keys_;
  std::vector<float> values_;  // two per key (rotation uses the first)
};

}  // namespace engine::skeleton
