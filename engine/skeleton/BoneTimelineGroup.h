#pragma once

#include <vector>

#include "engine/skeleton/BoneTimeline.h"

namespace engine::skeleton {

// Bone timelines of one kind that share their key times and curves, as the bones of one pose
// keyed together do: the key and the eased fraction are found once for all of them, and each
// timeline then costs a multiply-add per value. Inline: it runs for every group every frame.
class BoneTimelineGroup {
 public:
  explicit BoneTimelineGroup(const BoneTimeline& first) : kind_(first.kind()), keys_(first.keys()) {
    add(first);
  }

  BoneTimeline::Kind kind() const { return kind_; }
  int size() const { return static_cast<int>(bones_.size()); }
  bool accepts(const BoneTimeline& timeline) const {
    return timeline.kind() == kind_ && timeline.keys().sameAs(keys_);
  }
  void add(const BoneTimeline& timeline);

  // Poses every timeline's bone of a skeleton's bones at `time`, as BoneTimeline::pose does.
  template <BoneTimeline::Kind kind>
  void pose(Bone* bones, float time, float alpha) const {
    const int frame = keys_.frameAt(time);
    if (frame < 0) return;
    const int count = keys_.count();
    const float fraction = frame + 1 < count ? keys_.easedFraction(frame, time) : 0.0f;
    const Key* key = keyValues_.data() + frame;
    for (std::size_t i = 0; i < bones_.size(); ++i, key += count) {
      BoneTimeline::poseBone<kind>(bones[bones_[i]], key->first + key->firstChange * fraction,
                                   key->second + key->secondChange * fraction, alpha);
    }
  }

 private:
  struct Key {  // the values at a key and their change to the next key (none at the last)
    float first, firstChange, second, secondChange;
  };

  BoneTimeline::Kind kind_;
  Keyframes keys_;
  std::vector<int> bones_;    // by timeline
  std::vector<Key> keyValues_;  // by timeline, then by key
};

}  // namespace engine::skeleton
