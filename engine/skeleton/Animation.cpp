#include "engine/skeleton/Animation.h"

#include <algorithm>
#include <cmath>

namespace engine::skeleton {
namespace {

constexpr int kMaxPassesPerCall = 4;  // a frame far longer than the animation drops the rest

}  // namespace

void Animation::apply(Skeleton& skeleton, float time, bool loop, float alpha) const {
  if (loop && duration_ > 0) time = std::fmod(time, duration_);
  for (const auto& timeline : timelines_) timeline->apply(skeleton, time, alpha);
}

void Animation::collectEvents(float lastTime, float time, bool loop, std::vector<Event>& out) const {
  if (!loop || duration_ <= 0) {
    events_.collect(lastTime, time, out);
    return;
  }
  const float firstPass = std::max(0.0f, std::floor(lastTime / duration_));
  const float passes = std::floor(time / duration_) - firstPass;
  if (!(passes >= 0)) return;  // time not after lastTime, or not a number
  for (int pass = 0; pass <= std::min(passes, kMaxPassesPerCall - 1.0f); ++pass) {
    const float start = (firstPass + static_cast<float>(pass)) * duration_;
    const float from = pass == 0 ? lastTime - start : -1.0f;
    events_.collect(from, std::min(time - start, duration_), out);
  }
}

}  // namespace engine::skeleton
