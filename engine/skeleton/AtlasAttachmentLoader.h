#pragma once

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/AttachmentLoader.h"

namespace engine::skeleton {

// Gives region attachments the atlas region named by their path. An attachment whose region is
// missing is still made (with a log line): it keeps its place and size but draws nothing.
class AtlasAttachmentLoader : public AttachmentLoader {
 public:
  explicit AtlasAttachmentLoader(const Atlas& atlas) : atlas_(&atlas) {}

  std::unique_ptr<RegionAttachment> newRegionAttachment(std::string_view skin,
                                                        const std::string& name,
                                                        const std::string& path) override;

 private:
  const Atlas* atlas_;
};

}  // namespace engine::skeleton
