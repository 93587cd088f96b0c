#include "engine/skeleton/BoneTimeline.h"

#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {
namespace {

// The same angle within [-180, 180].
inline float wrapDegrees(float degrees) {
  if (degrees >= -180.0f && degrees <= 180.0f) return degrees;  // nearly always
  return degrees - 360.0f * std::ceil(degrees / 360.0f - 0.5f);
}

}  // namespace

void BoneTimeline::addFrame(float time, float first, float second, Curve curve) {
  keys_.add(time, curve);
  values_.push_back(first);
  values_.push_back(second);
}

// Rotation keys turn the short way round between two keys.
inline void BoneTimeline::valueAt(float time, int frame, float& first, float& second) const {
  first = values_[2 * frame], second = values_[2 * frame + 1];
  if (frame + 1 >= keys_.count()) return;
  const float fraction = keys_.easedFraction(frame, time);
  const float nextFirst = values_[2 * frame + 2], nextSecond = values_[2 * frame + 3];
  const float firstChange = kind_ == Kind::Rotate ? wrapDegrees(nextFirst - first) : nextFirst - first;
  first += firstChange * fraction;
  second += (nextSecond - second) * fraction;
}

void BoneTimeline::apply(Skeleton& skeleton, float time, float alpha) const {
  const int frame = keys_.frameAt(time);
  if (frame < 0) return;
  float first, second;
  valueAt(time, frame, first, second);
  Bone& bone = skeleton.bones()[boneIndex_];
  const BoneData& setup = bone.data();
  switch (kind_) {
    case Kind::Rotate:
      bone.rotation += wrapDegrees(setup.rotation + first - bone.rotation) * alpha;
      break;
    case Kind::Translate:
      bone.x += (setup.x + first - bone.x) * alpha;
      bone.y += (setup.y + second - bone.y) * alpha;
      break;
    case Kind::Scale:
      bone.scaleX += (setup.scaleX * first - bone.scaleX) * alpha;
      bone.scaleY += (setup.scaleY * second - bone.scaleY) * alpha;
      break;
  }
}

}  // namespace engine::skeleton
