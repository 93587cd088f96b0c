/*
 * Stores two values per key, so key n sits at 2n and 2n + 1, where the inline pose reads them.
 */
#include "engine/skeleton/BoneTimeline.h"

#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

void BoneTimeline::addFrame(float time, float first, float second, Curve curve) {
  keys_.add(time, curve);
  values_.push_back(first);
  values_.push_back(second);
}

void BoneTimeline::apply(Skeleton& skeleton, float time, float alpha) const {
  pose(skeleton.bones().data(), time, alpha);
}

}  // namespace engine::skeleton
