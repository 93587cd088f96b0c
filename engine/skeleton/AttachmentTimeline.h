#pragma once

#include <string>
#include <vector>

#include "engine/skeleton/Keyframes.h"
#include "engine/skeleton/Timeline.h"

namespace engine::skeleton {

// Which attachment one slot shows; each key holds until the next.
class AttachmentTimeline : public Timeline {
 public:
  explicit AttachmentTimeline(int slotIndex) : slotIndex_(slotIndex) {}

  int slotIndex() const { return slotIndex_; }
  float duration() const { return keys_.lastTime(); }
  void addFrame(float time, std::string attachmentName);  // empty: show nothing
  // Ignores alpha: an attachment cannot be half shown.
  void apply(Skeleton& skeleton, float time, float alpha) const override;

 private:
  int slotIndex_;
  Keyframes keys_;
  std::vector<std::string> names_;
};

}  // namespace engine::skeleton
