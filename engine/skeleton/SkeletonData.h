#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SetupData.h"
#include "engine/skeleton/Skin.h"

namespace engine::skeleton {

// Everything a skeleton file describes: setup pose, skins, events and animations. Immutable once
// read and shared by every skeleton made from it (reference counted; it keeps the atlas its
// attachments point into alive).
class SkeletonData : public Ref {
 public:
  std::string hash, version;
  float width = 0, height = 0;
  std::vector<BoneData> bones;  // parents before children
  std::vector<SlotData> slots;  // setup draw order
  std::vector<std::unique_ptr<Skin>> skins;
  Skin* defaultSkin = nullptr;  // one of skins, or null
  std::vector<std::unique_ptr<EventData>> events;
  std::vector<std::unique_ptr<Animation>> animations;
  RefPtr<Atlas> atlas;

  int findBoneIndex(std::string_view name) const;
  int findSlotIndex(std::string_view name) const;
  const Skin* findSkin(std::string_view name) const;
  const EventData* findEvent(std::string_view name) const;
  const Animation* findAnimation(std::string_view name) const;
};

}  // namespace engine::skeleton
