#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/skeleton/AnimationStateData.h"
#include "engine/skeleton/TrackEntry.h"

namespace engine::skeleton {

class Skeleton;

enum class StateEventType { Start, End, Complete, Event };

// What the listener hears. `loopCount` counts the passes completed (Complete only); `event` is
// set for Event only.
struct StateNotice {
  StateEventType type = StateEventType::Start;
  int trackIndex = 0;
  const Animation* animation = nullptr;
  int loopCount = 0;
  Event event;
};

// Plays animations on numbered tracks; higher tracks are applied over lower ones. Each track
// plays one entry at a time, cross-fades from the entry it replaced and keeps a queue of entries
// to play next. Notices are collected while updating and handed to the listener afterwards, so
// the listener may set, add or clear animations.
class AnimationState {
 public:
  static constexpr int kMaxTracks = 32;
  using Listener = std::function<void(const StateNotice&)>;

  explicit AnimationState(SkeletonData& data);

  AnimationStateData& data() { return data_; }
  float timeScale = 1;
  void setListener(Listener listener) { listener_ = std::move(listener); }

  // Advances every track by `delta` seconds (times timeScale) and reports what happened.
  void update(float delta);
  void apply(Skeleton& skeleton) const;

  // Plays the animation on the track now, replacing (and cross-fading from) what plays there
  // and dropping the queue. Null (and a log line) for an unknown name or a bad track.
  TrackEntry* setAnimation(int track, std::string_view name, bool loop);
  TrackEntry* setAnimation(int track, const Animation& animation, bool loop);
  // Queues the animation after the last entry of the track, `delay` seconds after that entry
  // starts; a delay <= 0 means when it ends (less the cross-fade time, plus the delay). On an
  // empty track it starts after `delay` seconds.
  TrackEntry* addAnimation(int track, std::string_view name, bool loop, float delay);
  TrackEntry* addAnimation(int track, const Animation& animation, bool loop, float delay);
  void clearTrack(int track);
  void clearTracks();

  TrackEntry* current(int track) const;
  int trackCount() const { return static_cast<int>(tracks_.size()); }

 private:
  struct Track {
    std::unique_ptr<TrackEntry> current;
    std::unique_ptr<TrackEntry> waiting;  // queued while no entry plays
    double idleTime = 0;
  };

  Track* trackFor(int track);
  std::unique_ptr<TrackEntry> newEntry(int track, const Animation& animation, bool loop) const;
  void updateTrack(int index, float delta);
  void setCurrent(int index, std::unique_ptr<TrackEntry> entry);
  void collectNotices(TrackEntry& entry);
  void notify(StateEventType type, const TrackEntry& entry, int loopCount = 0);
  void drain();

  AnimationStateData data_;
  Listener listener_;
  std::vector<Track> tracks_;
  std::vector<StateNotice> notices_;
  std::vector<Event> events_;  // scratch, kept to avoid allocating every frame
  bool draining_ = false;
};

}  // namespace engine::skeleton
