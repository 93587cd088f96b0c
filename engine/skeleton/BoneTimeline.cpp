/*
 * Keeps each key's time and curve apart from its values, and turns the runtime kind into a
 * template argument once per apply.
 */
#include "engine/skeleton/BoneTimeline.h"

#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

void BoneTimeline::addFrame(float time, float first, float second, Curve curve) {
  keys_.add(time, curve);
  values_.push_back(first);
  // Stored for rotation too, because readers find a key's values at 2 * frame.
  values_.push_back(second);
}

void BoneTimeline::apply(Skeleton& skeleton, float time, float alpha) const {
  Bone* bones = skeleton.bones().data();
  switch (kind_) {
    case Kind::Rotate: pose<Kind::Rotate>(bones, time, alpha); break;
    case Kind::Translate: pose<Kind::Translate>(bones, time, alpha); break;
    case Kind::Scale: pose<Kind::Scale>(bones, time, alpha); break;
  }
}

}  // namespace engine::skeleton
