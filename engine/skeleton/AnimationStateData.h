#pragma once

#include <map>
#include <string_view>
#include <utility>

#include "engine/base/RefPtr.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

// Cross-fade times (seconds) between pairs of animations of one skeleton data.
class AnimationStateData {
 public:
  explicit AnimationStateData(SkeletonData& data) : data_(&data) {}

  SkeletonData& skeletonData() const { return *data_; }
  float defaultMix = 0;  // for pairs without a time of their own

  // False (and a log line) when either animation does not exist.
  bool setMix(std::string_view from, std::string_view to, float duration);
  void setMix(const Animation& from, const Animation& to, float duration);
  float mix(const Animation* from, const Animation* to) const;

 private:
  RefPtr<SkeletonData> data_;
  std::map<std::pair<const Animation*, const Animation*>, float> mixes_;
};

}  // namespace engine::skeleton
