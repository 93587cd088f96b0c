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

  // The data (not autoreleased: any thread may read), or null with a log line (and `error()`)
  // when the text is not a skeleton.
  RefPtr<SkeletonData> readSkeletonData(std::string_view text);
  RefPtr<SkeletonData> readSkeletonDataFile(const std::string& path);
  const std::string& error() const { return error_; }

  // The usual ways in: the skeleton file read against an atlas, which the data keeps alive.
  static RefPtr<SkeletonData> readWithAtlas(const std::string& skeletonPath, Atlas& atlas,
                                            float scale);
  // With the atlas read from its file; a null page loader leaves the pages to be loaded later
  // on the main thread (`Atlas::loadMissingPages`).
  static RefPtr<SkeletonData> readFiles(const std::string& skeletonPath,
                                        const std::string& atlasPath, float scale,
                                        const Atlas::PageLoader& loader = Atlas::defaultLoader());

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
