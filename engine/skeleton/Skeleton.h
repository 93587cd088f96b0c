#pragma once

#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Slot.h"

namespace engine::skeleton {

// One posable instance of skeleton data (which it keeps alive). Skeleton space: y up, origin at
// the skeleton's root position (x, y).
class Skeleton {
 public:
  explicit Skeleton(SkeletonData& data);
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;

  SkeletonData& data() const { return *data_; }
  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }
  std::vector<Slot*>& drawOrder() { return drawOrder_; }  // back to front
  const std::vector<Slot*>& drawOrder() const { return drawOrder_; }

  float x = 0, y = 0;
  bool flipX = false, flipY = false;
  Color4F color;

  // Parents first, so one pass over the bones suffices.
  void updateWorldTransform();
  void setToSetupPose();
  void setBonesToSetupPose();
  void setSlotsToSetupPose();  // attachments, colours and draw order

  Bone* findBone(std::string_view name);
  Slot* findSlot(std::string_view name);
  int findSlotIndex(std::string_view name) const { return data_->findSlotIndex(name); }

  // The named skin (null: none) replaces the current one; slots that showed an attachment of
  // the old skin show the new skin's attachment of the same name, and with no skin before, every
  // slot shows its setup attachment from the new skin. False when the skin does not exist.
  bool setSkin(std::string_view name);
  void setSkin(const Skin* skin);
  const Skin* skin() const { return skin_; }

  // Looks in the current skin, then in the default skin.
  Attachment* getAttachment(int slotIndex, std::string_view name) const;
  // Empty attachment name: show nothing. False when the slot or attachment does not exist.
  bool setAttachment(std::string_view slotName, std::string_view attachmentName);
  Attachment* setupAttachment(const Slot& slot) const;

  // Axis-aligned box around the region attachments shown, in skeleton space; empty when none.
  Rect bounds() const;
  // The frontmost slot whose shown, not fully transparent region covers the point (skeleton
  // space); null when none does.
  const Slot* slotAt(Vec2 point) const;

 private:
  RefPtr<SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  std::vector<Slot*> drawOrder_;
  const Skin* skin_ = nullptr;
  void updateTurnedBones();

  // Scratch of updateTurnedBones, by turned bone and padded to four: sized once.
  std::vector<int> turned_;
  std::vector<float> turnedDegrees_, turnedSines_, turnedCosines_;
  bool allInheritFully_ = true;  // no bone drops its parent's rotation or scale: the plain pass
};

}  // namespace engine::skeleton
