#pragma once

#include <string>

namespace engine::skeleton {

enum class AttachmentType { Region, BoundingBox };

// Something a slot can show. Owned by the skin that holds it (or by whoever made it in code).
class Attachment {
 public:
  virtual ~Attachment() = default;
  Attachment(const Attachment&) = delete;
  Attachment& operator=(const Attachment&) = delete;

  const std::string& name() const { return name_; }
  AttachmentType type() const { return type_; }

 protected:
  Attachment(std::string name, AttachmentType type) : name_(std::move(name)), type_(type) {}

 private:
  std::string name_;
  AttachmentType type_;
};

}  // namespace engine::skeleton
