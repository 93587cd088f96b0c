/*
 * Finds the parts of a skeleton by name, each lookup a linear scan in which the first match wins.
 * Bones and slots are answered by index, skins, events and animations by a pointer the data still
 * owns. The index lookups also serve SkeletonJson while it is still filling the lists.
 */
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {
namespace {

// Gives -1 when nothing matches, which callers test before indexing.
template <typename Items, typename NameOf>
int indexByName(const Items& items, std::string_view name, NameOf nameOf) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (nameOf(items[i]) == name) return static_cast<int>(i);
  }
  return -1;
}

// The pointer stays good when the vector grows, since only the unique_ptr moves.
template <typename T>
const T* findOwned(const std::vector<std::unique_ptr<T>>& items, std::string_view name) {
  const int index = indexByName(items, name, [](const auto& item) -> const std::string& {
    return item->name();
  });
  return index < 0 ? nullptr : items[index].get();
}

}  // namespace

int SkeletonData::findBoneIndex(std::string_view name) const {
  return indexByName(bones, name, [](const BoneData& bone) -> const std::string& { return bone.name; });
}

int SkeletonData::findSlotIndex(std::string_view name) const {
  return indexByName(slots, name, [](const SlotData& slot) -> const std::string& { return slot.name; });
}

const Skin* SkeletonData::findSkin(std::string_view name) const { return findOwned(skins, name); }

const EventData* SkeletonData::findEvent(std::string_view name) const {
  const int index = indexByName(events, name, [](const auto& event) -> const std::string& {
    return event->name;
  });
  return index < 0 ? nullptr : events[index].get();
}

const Animation* SkeletonData::findAnimation(std::string_view name) const {
  return findOwned(animations, name);
}

}  // namespace engine::skeleton
