#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"

// One loaded skeleton and the atlas it was read with, shared by the nodes made on it. Made with
// `make` (not autoreleased), so that the preloader's worker thread can build one.
class QVSkeletonData : public engine::Ref {
 public:
  static engine::RefPtr<QVSkeletonData> make(engine::RefPtr<engine::skeleton::SkeletonData> data,
                                             engine::RefPtr<engine::skeleton::Atlas> atlas);

  engine::skeleton::SkeletonData* skeletonData() const { return data_.get(); }
  engine::skeleton::Atlas* atlas() const { return atlas_.get(); }

 private:
  QVSkeletonData() = default;

  engine::RefPtr<engine::skeleton::SkeletonData> data_;
  engine::RefPtr<engine::skeleton::Atlas> atlas_;
};
