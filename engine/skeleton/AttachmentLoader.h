#pragma once

#include <memory>
#include <string>

#include "engine/skeleton/BoundingBoxAttachment.h"
#include "engine/skeleton/RegionAttachment.h"

namespace engine::skeleton {

class Skin;

// Makes the attachments a skeleton file asks for; a null answer leaves the attachment out.
class AttachmentLoader {
 public:
  virtual ~AttachmentLoader() = default;
  virtual std::unique_ptr<RegionAttachment> newRegionAttachment(const Skin& skin,
                                                                const std::string& name,
                                                                const std::string& path) = 0;
  virtual std::unique_ptr<BoundingBoxAttachment> newBoundingBoxAttachment(const Skin& skin,
                                                                          const std::string& name);
};

}  // namespace engine::skeleton
