#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/skeleton/BoundingBoxAttachment.h"
#include "engine/skeleton/RegionAttachment.h"

namespace engine::skeleton {

// Makes the attachments a skeleton file (or code) asks for; `skin` names the skin they are for.
// A null answer leaves the attachment out.
class AttachmentLoader {
 public:
  virtual ~AttachmentLoader() = default;
  virtual std::unique_ptr<RegionAttachment> newRegionAttachment(std::string_view skin,
                                                                const std::string& name,
                                                                const std::string& path) = 0;
  virtual std::unique_ptr<BoundingBoxAttachment> newBoundingBoxAttachment(std::string_view skin,
                                                                          const std::string& name);
};

}  // namespace engine::skeleton
