#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/BoneTimeline.h"
#include "engine/skeleton/BoneTimelineGroup.h"
#include "engine/skeleton/EventTimeline.h"
#include "engine/skeleton/Timeline.h"

namespace engine::skeleton {

// A named set of timelines; duration in seconds.
class Animation {
 public:
  Animation(std::string name, float duration) : name_(std::move(name)), duration_(duration) {}

  const std::string& name() const { return name_; }
  float duration() const { return duration_; }
  void setDuration(float seconds) { duration_ = seconds; }
  void addTimeline(std::unique_ptr<Timeline> timeline) { timelines_.push_back(std::move(timeline)); }
  // Bone timelines are kept in groups of one kind and the same keys, and applied first: they
  // touch only bones, a bone has one timeline of a kind, and timelines of different kinds touch
  // different parts of a bone.
  void addBoneTimeline(const BoneTimeline& timeline);
  EventTimeline& events() { return events_; }

  // Poses the skeleton `time` seconds in (wrapped by the duration when looping); alpha blends
  // from the current pose.
  void apply(Skeleton& skeleton, double time, bool loop, float alpha) const;
  // The events passed when the time went from `lastTime` (negative before the first update) to
  // `time`; a looping animation fires each key once per pass, at most a few passes per call.
  void collectEvents(double lastTime, double time, bool loop, std::vector<Event>& out) const;

 private:
  std::string name_;
  float duration_;
  template <BoneTimeline::Kind kind>
  void pose(Bone* bones, float time, float alpha) const {
    for (const BoneTimelineGroup& group : boneTimelines_[static_cast<int>(kind)]) {
      group.pose<kind>(bones, time, alpha);
    }
  }

  std::vector<BoneTimelineGroup> boneTimelines_[3];  // by kind
  std::vector<std::unique_ptr<Timeline>> timelines_;  // the others: slots and draw order
  EventTimeline events_;
};

}  // namespace engine::skeleton
