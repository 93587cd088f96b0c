#include "engine/skeleton/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {
namespace {

constexpr int kMaxPassesPerCall = 4;  // a frame far longer than the animation drops the rest

float clampedTime(double time) { return static_cast<float>(std::clamp(time, -1.0, 1e30)); }

}  // namespace

void Animation::addBoneTimeline(const BoneTimeline& timeline) {
  std::vector<BoneTimelineGroup>& groups = boneTimelines_[static_cast<int>(timeline.kind())];
  const auto same = std::find_if(groups.begin(), groups.end(), [&](const BoneTimelineGroup& group) {
    return group.accepts(timeline);
  });
  if (same == groups.end()) {
    groups.emplace_back(timeline);
  } else {
    same->add(timeline);
  }
}

void Animation::apply(Skeleton& skeleton, double time, bool loop, float alpha) const {
  if (loop && duration_ > 0) time = std::fmod(time, static_cast<double>(duration_));
  const float local = static_cast<float>(time);
  Bone* bones = skeleton.bones().data();
  pose<BoneTimeline::Kind::Rotate>(bones, local, alpha);
  pose<BoneTimeline::Kind::Translate>(bones, local, alpha);
  pose<BoneTimeline::Kind::Scale>(bones, local, alpha);
  for (const auto& timeline : timelines_) timeline->apply(skeleton, local, alpha);
}

void Animation::collectEvents(double lastTime, double time, bool loop,
                              std::vector<Event>& out) const {
  if (!loop || duration_ <= 0) {
    events_.collect(clampedTime(lastTime), clampedTime(time), out);
    return;
  }
  const double duration = duration_;
  const double firstPass = std::max(0.0, std::floor(lastTime / duration));
  const double passes = std::floor(time / duration) - firstPass;
  if (!(passes >= 0)) return;  // time not after lastTime, or not a number
  // With duration 1, going from 0.8 to 2.3 gives three passes: 0.8 to 1, -1 to 1 and -1 to 0.3.
  // Later passes begin at -1 so that a key at time 0 counts as passed again.
  for (int pass = 0; pass <= std::min(passes, kMaxPassesPerCall - 1.0); ++pass) {
    const double start = (firstPass + pass) * duration;
    const double from = pass == 0 ? lastTime - start : -1.0;
    events_.collect(static_cast<float>(from), static_cast<float>(std::min(time - start, duration)),
                    out);
  }
}

}  // namespace engine::skeleton
