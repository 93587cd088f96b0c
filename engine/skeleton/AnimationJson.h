#pragma once

#include <json/json.h>

#include <memory>
#include <string>

#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

// Reads the "animations" section of a skeleton file into skeleton data whose bones, slots,
// skins and events are already read. A timeline naming something the data lacks is left out
// with a log line.
class AnimationJson {
 public:
  AnimationJson(SkeletonData& data, float scale) : data_(&data), scale_(scale) {}

  void readAll(const Json::Value& animations);

 private:
  std::unique_ptr<Animation> read(const std::string& name, const Json::Value& map);
  void readBoneTimelines(const Json::Value& bones, Animation& animation);
  void readSlotTimelines(const Json::Value& slots, Animation& animation);
  void readEventKeys(const Json::Value& keys, Animation& animation);
  void readDrawOrder(const Json::Value& keys, Animation& animation);
  void noteEnd(float time) { duration_ = std::max(duration_, time); }

  SkeletonData* data_;
  float scale_;
  float duration_ = 0;  // of the animation being read
};

}  // namespace engine::skeleton
