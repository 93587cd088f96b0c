#pragma once

namespace engine::skeleton {

class Skeleton;

// One animated property of a skeleton.
class Timeline {
 public:
  virtual ~Timeline() = default;
  // Poses the skeleton at `time` seconds into the animation. alpha in [0, 1] blends from the
  // current pose (0) to the timeline's value (1). Before the first key nothing changes.
  virtual void apply(Skeleton& skeleton, float time, float alpha) const = 0;
};

}  // namespace engine::skeleton
