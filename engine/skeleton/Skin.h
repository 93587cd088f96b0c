#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/Attachment.h"

namespace engine::skeleton {

// Named attachments per slot. The skin owns its attachments.
class Skin {
 public:
  explicit Skin(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  // Replaces an attachment of the same name on that slot.
  void addAttachment(int slotIndex, std::string name, std::unique_ptr<Attachment> attachment);
  Attachment* findAttachment(int slotIndex, std::string_view name) const;
  void forEachAttachment(const std::function<void(int slotIndex, const std::string& name,
                                                  Attachment& attachment)>& visit) const;

 private:
  struct Entry {
    std::string name;
    std::unique_ptr<Attachment> attachment;
  };
  std::string name_;
  std::vector<std::vector<Entry>> slots_;  // indexed by slot
};

}  // namespace engine::skeleton
