/*
 * Stores attachments in one list per slot, so a lookup indexes by slot and then scans a list of
 * names.
 */
#include "engine/skeleton/Skin.h"

namespace engine::skeleton {

void Skin::addAttachment(int slotIndex, std::string name, std::unique_ptr<Attachment> attachment) {
  if (slotIndex < 0) return;
  // Grows only as far as needed: slot 5 on an empty skin makes six lists, five of them empty.
  if (slots_.size() <= static_cast<std::size_t>(slotIndex)) slots_.resize(slotIndex + 1);
  auto& entries = slots_[slotIndex];
  for (auto& entry : entries) {
    if (entry.name == name) {
      // This destroys the attachment held before, so pointers to it from findAttachment dangle.
      entry.attachment = std::move(attachment);
      return;
    }
  }
  entries.push_back({std::move(name), std::move(attachment)});
}

Attachment* Skin::findAttachment(int slotIndex, std::string_view name) const {
  // A slot past the end simply has no attachments in this skin.
  if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= slots_.size()) return nullptr;
  for (const auto& entry : slots_[slotIndex]) {
    if (entry.name == name) return entry.attachment.get();
  }
  return nullptr;
}

void Skin::forEachAttachment(const std::function<void(int, const std::string&, Attachment&)>& visit)
    const {
  for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
    for (const auto& entry : slots_[slot]) visit(static_cast<int>(slot), entry.name, *entry.attachment);
  }
}

}  // namespace engine::skeleton
