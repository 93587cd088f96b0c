#pragma once

#include <json/json.h>

#include <string>
#include <string_view>

#include "engine/skeleton/AttachmentLoader.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

// Reads the JSON skeleton format of the common 2D skeleton editors (3.x style; see
// docs/formats/skeleton.md). Positions, lengths and sizes are multiplied by `scale`.
class SkeletonJson {
 public:
  explicit SkeletonJson(AttachmentLoader& loader, float scale = 1) : loader_(&loader), scale_(scale) {}

  // Autoreleased data, or null with a log line (and `error()`) when the text is not a skeleton.
  SkeletonData* readSkeletonData(std::string_view text);
  SkeletonData* readSkeletonDataFile(const std::string& path);
  const std::string& error() const { return error_; }

  // The usual way in: the skeleton file read against an atlas, which the data keeps alive.
  static SkeletonData* readWithAtlas(const std::string& skeletonPath, Atlas& atlas, float scale);

 private:
  bool readRoot(const Json::Value& root, SkeletonData& data);
  bool readBones(const Json::Value& bones, SkeletonData& data);
  bool readSlots(const Json::Value& slots, SkeletonData& data);
  void readSkins(const Json::Value& skins, SkeletonData& data);
  void readSkin(const std::string& name, const Json::Value& slots, SkeletonData& data);
  std::unique_ptr<Attachment> readAttachment(const Skin& skin, const std::string& name,
                                             const Json::Value& map);
  std::unique_ptr<Attachment> readRegion(const Skin& skin, const std::string& name,
                                         const Json::Value& map);
  std::unique_ptr<Attachment> readBoundingBox(const Skin& skin, const std::string& name,
                                              const Json::Value& map);
  void readEvents(const Json::Value& events, SkeletonData& data);
  bool fail(std::string message);

  AttachmentLoader* loader_;
  float scale_;
  std::string error_;
};

}  // namespace engine::skeleton
