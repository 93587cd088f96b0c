#pragma once

#include "engine/base/Color.h"
#include "engine/skeleton/SetupData.h"

namespace engine::skeleton {

class Attachment;
class Bone;

// A slot of a skeleton instance: what it shows (not owned) and its colour.
class Slot {
 public:
  Slot(const SlotData& data, Bone& bone) : data_(&data), bone_(&bone) {}

  const SlotData& data() const { return *data_; }
  Bone& bone() const { return *bone_; }

  Color4F color;
  Attachment* attachment() const { return attachment_; }
  void setAttachment(Attachment* attachment) { attachment_ = attachment; }

 private:
  const SlotData* data_;
  Bone* bone_;
  Attachment* attachment_ = nullptr;
};

}  // namespace engine::skeleton
