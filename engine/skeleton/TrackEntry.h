#pragma once

#include <memory>

#include "engine/skeleton/Animation.h"

namespace engine::skeleton {

// One animation played on a track. Times in seconds; `time` counts from the entry's start and
// keeps growing past the duration (a looping entry wraps when applied). Track times are doubles
// so that a loop left playing for hours keeps frame-exact steps.
struct TrackEntry {
  const Animation* animation = nullptr;
  int trackIndex = 0;
  bool loop = false;
  double delay = 0;     // queued entries: start when the entry before reaches this time
  double time = 0;
  double lastTime = -1;  // the time notifications were collected up to; negative before the first
  float timeScale = 1;
  float alpha = 1;      // how much of this entry is applied over the tracks below
  double mixTime = 0, mixDuration = 0;  // cross-fade from `previous`
  std::unique_ptr<TrackEntry> previous;  // the entry fading out under this one
  std::unique_ptr<TrackEntry> next;      // queued after this one

  float duration() const { return animation->duration(); }
  bool isComplete() const { return time >= duration(); }
};

}  // namespace engine::skeleton
