/*
 * Builds the bones and slots of one skeleton from shared data, computes the bones' world
 * transforms, swaps attachments and measures the regions shown. The constructor fills the bones,
 * slots and draw order; updateWorldTransform then turns the local pose into world transforms,
 * which bounds and slotAt read through each slot's bone. A change to x, y, a flip or a bone
 * therefore shows there only after the next updateWorldTransform.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/skeleton/RegionAttachment.h"

namespace engine::skeleton {

Skeleton::Skeleton(SkeletonData& data) : data_(&data) {
  bones_.reserve(data.bones.size());  // bones point at their parents: no reallocation
  for (const BoneData& bone : data.bones) {
    // A parent must come earlier in data.bones, since it is looked up among the bones built so
    // far.
    bones_.emplace_back(bone, bone.parentIndex >= 0 ? &bones_[bone.parentIndex] : nullptr);
  }
  slots_.reserve(data.slots.size());
  for (const SlotData& slot : data.slots) slots_.emplace_back(slot, bones_[slot.boneIndex]);
  drawOrder_.resize(slots_.size());
  // Rounded up because updateTurnedBones works in fours: 5 bones give (5 + 3) / 4 * 4 = 8 entries.
  const std::size_t padded = (bones_.size() + 3) / 4 * 4;
  turned_.resize(padded);
  turnedDegrees_.resize(padded), turnedSines_.resize(padded), turnedCosines_.resize(padded);
  allInheritFully_ = std::all_of(bones_.begin(), bones_.end(),
                                 [](const Bone& bone) { return bone.inheritsFully(); });
  setSlotsToSetupPose();
  updateWorldTransform();
}

// The sine and cosine of every bone whose rotation changed, four bones at a time: so the world
// pass below finds them kept.
void Skeleton::updateTurnedBones() {
  std::size_t count = 0;
  for (std::size_t i = 0; i < bones_.size(); ++i) {  // listed without a branch
    turned_[count] = static_cast<int>(i), turnedDegrees_[count] = bones_[i].rotation;
    // An entry that does not advance count is overwritten by the next bone: with bones 0 and 2 of
    // three turned, turned_ starts 0, 2 and count is 2.
    count += bones_[i].turned() ? 1 : 0;
  }
  // The last group may take in leftover entries past count; the loop below stops at count and
  // ignores their results.
  for (std::size_t i = 0; i < count; i += 4) {
    sinCosDegrees4(&turnedDegrees_[i], &turnedSines_[i], &turnedCosines_[i]);
  }
  for (std::size_t i = 0; i < count; ++i) {
    const float degrees = turnedDegrees_[i];
    // Written as a negation so that NaN, which fails every comparison, also takes this path.
    if (!(std::fabs(degrees) < 1e6f)) [[unlikely]] {
      sinCosDegrees(degrees, turnedSines_[i], turnedCosines_[i]);
    }
    bones_[turned_[i]].keepSinCos(degrees, turnedSines_[i], turnedCosines_[i]);
  }
}

void Skeleton::updateWorldTransform() {
  updateTurnedBones();
  WorldTransform root;
  root.a = flipX ? -1.0f : 1.0f, root.d = flipY ? -1.0f : 1.0f;
  root.worldX = x, root.worldY = y;
  // Decided once in the constructor: a single bone that does not inherit fully sends the whole
  // skeleton through the general pass.
  if (!allInheritFully_) {
    for (Bone& bone : bones_) {
      bone.updateWorldTransform(bone.parent() ? *bone.parent() : root, flipX, flipY);
    }
    return;
  }
  for (Bone& bone : bones_) bone.inheritFully(bone.parent() ? *bone.parent() : root);
}

void Skeleton::setToSetupPose() {
  setBonesToSetupPose();
  setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
  for (Bone& bone : bones_) bone.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    slot.color = slot.data().color;
    // Looked up through the current skin, so a reset keeps the skin.
    slot.setAttachment(setupAttachment(slot));
    drawOrder_[i] = &slot;
  }
}

Bone* Skeleton::findBone(std::string_view name) {
  const int index = data_->findBoneIndex(name);
  return index < 0 ? nullptr : &bones_[index];
}

Slot* Skeleton::findSlot(std::string_view name) {
  const int index = data_->findSlotIndex(name);
  return index < 0 ? nullptr : &slots_[index];
}

bool Skeleton::setSkin(std::string_view name) {
  const Skin* skin = nullptr;
  if (!name.empty() && !(skin = data_->findSkin(name))) return false;
  setSkin(skin);
  return true;
}

void Skeleton::setSkin(const Skin* skin) {
  if (skin && skin_) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      const Attachment* shown = slots_[i].attachment();
      // Compared by pointer, so an attachment of the same name from another skin is left alone.
      if (!shown || skin_->findAttachment(static_cast<int>(i), shown->name()) != shown) continue;
      if (Attachment* replacement = skin->findAttachment(static_cast<int>(i), shown->name())) {
        slots_[i].setAttachment(replacement);
      }
    }
  }
  const bool hadSkin = skin_ != nullptr;
  // Assigned before the loop below, because setupAttachment looks in skin_. With a null skin both
  // loops are skipped and the slots keep what they show.
  skin_ = skin;
  if (skin && !hadSkin) {
    for (Slot& slot : slots_) slot.setAttachment(setupAttachment(slot));
  }
}

Attachment* Skeleton::getAttachment(int slotIndex, std::string_view name) const {
  if (skin_) {
    if (Attachment* found = skin_->findAttachment(slotIndex, name)) return found;
  }
  return data_->defaultSkin ? data_->defaultSkin->findAttachment(slotIndex, name) : nullptr;
}

bool Skeleton::setAttachment(std::string_view slotName, std::string_view attachmentName) {
  const int index = data_->findSlotIndex(slotName);
  if (index < 0) return false;
  Attachment* attachment = nullptr;
  // An unknown name returns before the slot is touched; an empty one goes on with null and clears
  // it.
  if (!attachmentName.empty() && !(attachment = getAttachment(index, attachmentName))) return false;
  slots_[index].setAttachment(attachment);
  return true;
}

Attachment* Skeleton::setupAttachment(const Slot& slot) const {
  const std::string& name = slot.data().attachmentName;
  return name.empty() ? nullptr : getAttachment(slot.data().index, name);
}

Rect Skeleton::bounds() const {
  constexpr float kMax = std::numeric_limits<float>::max();
  // Starts inside out, so the first corner replaces every limit; if no region is found, minX stays
  // above maxX and the result is empty.
  float minX = kMax, minY = kMax, maxX = -kMax, maxY = -kMax;
  std::array<float, 8> corners;
  for (const Slot* slot : drawOrder_) {
    const Attachment* attachment = slot->attachment();
    if (!attachment || attachment->type() != AttachmentType::Region) continue;
    static_cast<const RegionAttachment*>(attachment)->computeWorldVertices(slot->bone(), corners);
    for (int i = 0; i < 8; i += 2) {
      minX = std::min(minX, corners[i]), maxX = std::max(maxX, corners[i]);
      minY = std::min(minY, corners[i + 1]), maxY = std::max(maxY, corners[i + 1]);
    }
  }
  if (minX > maxX) return {};
  return {minX, minY, maxX - minX, maxY - minY};
}

namespace {
// Inside a convex quad given by its corners in order, whichever way round they go.
bool insideQuad(const std::array<float, 8>& c, Vec2 p) {
  int sign = 0;
  for (int i = 0; i < 8; i += 2) {
    int j = (i + 2) % 8;
    // The sign tells on which side of the edge the point lies. For the square (0,0), (2,0), (2,2),
    // (0,2), point (3,1) gives 2 on the first edge and -2 on the second, so it is outside. Zero,
    // on the edge's line, fits either side.
    float cross = (c[j] - c[i]) * (p.y - c[i + 1]) - (c[j + 1] - c[i + 1]) * (p.x - c[i]);
    int side = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
    if (side != 0 && sign != 0 && side != sign) return false;
    if (side != 0) sign = side;
  }
  return true;
}
}  // namespace

const Slot* Skeleton::slotAt(Vec2 point) const {
  std::array<float, 8> corners;
  // Backwards, since the slot drawn last lies on top.
  for (auto it = drawOrder_.rbegin(); it != drawOrder_.rend(); ++it) {
    const Attachment* attachment = (*it)->attachment();
    bool shown = attachment && attachment->type() == AttachmentType::Region && (*it)->color.a > 0;
    if (!shown) continue;
    static_cast<const RegionAttachment*>(attachment)->computeWorldVertices((*it)->bone(), corners);
    if (insideQuad(corners, point)) return *it;
  }
  return nullptr;
}

}  // namespace engine::skeleton
