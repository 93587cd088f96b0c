/*
 * Makes attachments by name and links region attachments to the atlas, which is held by plain
 * pointer and so must outlive the loader.
 */
#include "engine/skeleton/AtlasAttachmentLoader.h"

#include "engine/base/Log.h"
#include "engine/skeleton/Skin.h"

namespace engine::skeleton {

std::unique_ptr<BoundingBoxAttachment> AttachmentLoader::newBoundingBoxAttachment(
    std::string_view /*skin*/, const std::string& name) {
  return std::make_unique<BoundingBoxAttachment>(name);
}

std::unique_ptr<RegionAttachment> AtlasAttachmentLoader::newRegionAttachment(
    std::string_view skin, const std::string& name, const std::string& path) {
  auto attachment = std::make_unique<RegionAttachment>(name);
  attachment->path = path;
  // Looked up by path, not by attachment name, so differently named attachments can share one
  // region.
  const AtlasRegion* region = atlas_->findRegion(path);
  if (!region) {
    MB_LOGW("skeleton", "region %s of attachment %s (skin %s) is not in the atlas", path.c_str(),
            name.c_str(), std::string(skin).c_str());
  }
  attachment->setRegion(region);
  return attachment;
}

}  // namespace engine::skeleton
