/*
 * Switches a slot's attachment by key; names_ runs parallel to keys_, so addFrame must extend both
 * together.
 */
#include "engine/skeleton/AttachmentTimeline.h"

#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

void AttachmentTimeline::addFrame(float time, std::string attachmentName) {
  keys_.add(time, Curve::stepped());
  names_.push_back(std::move(attachmentName));
}

void AttachmentTimeline::apply(Skeleton& skeleton, float time, float /*alpha*/) const {
  const int frame = keys_.frameAt(time);
  // Before the first key the slot keeps what it shows.
  if (frame < 0) return;
  Slot& slot = skeleton.slots()[slotIndex_];
  const std::string& name = names_[frame];
  if (name.empty()) {
    slot.setAttachment(nullptr);
  } else if (!slot.attachment() || slot.attachment()->name() != name) {
    // Reached only when the name differs, which spares a lookup on most frames.
    slot.setAttachment(skeleton.getAttachment(slotIndex_, name));
  }
}

}  // namespace engine::skeleton
