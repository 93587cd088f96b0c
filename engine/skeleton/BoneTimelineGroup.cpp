/*
 * Flattens each added timeline into a run of keys_.count() entries, the stride by which pose steps
 * from bone to bone.
 */
#include "engine/skeleton/BoneTimelineGroup.h"

namespace engine::skeleton {

void BoneTimelineGroup::add(const BoneTimeline& timeline) {
  bones_.push_back(timeline.boneIndex());
  // This is the group's own count, so check accepts() first: a timeline with fewer keys would be
  // read past its end.
  const int count = keys_.count();
  for (int frame = 0; frame < count; ++frame) {
    const bool last = frame + 1 == count;
    const float first = timeline.first(frame), second = timeline.second(frame);
    const float nextFirst = last ? first : timeline.first(frame + 1);
    const float nextSecond = last ? second : timeline.second(frame + 1);
    // A rotation from 170 to -170 stores a change of 20, not -340.
    keyValues_.push_back({first, BoneTimeline::firstChange(kind_, first, nextFirst), second,
                          nextSecond - second});
  }
}

}  // namespace engine::skeleton
