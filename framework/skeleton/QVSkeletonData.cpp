/*
 * Bundles skeleton data with its atlas in one reference-counted object, so a single handle keeps
 * hold of both.
 */
#include "framework/skeleton/QVSkeletonData.h"

engine::RefPtr<QVSkeletonData> QVSkeletonData::make(
    engine::RefPtr<engine::skeleton::SkeletonData> data,
    engine::RefPtr<engine::skeleton::Atlas> atlas) {
  auto* object = new QVSkeletonData();
  object->data_ = std::move(data);
  object->atlas_ = std::move(atlas);
  engine::RefPtr<QVSkeletonData> held(object);
  object->release();  // the handle holds the only reference
  return held;
}
