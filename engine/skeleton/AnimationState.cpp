/*
 * Plays animations on numbered tracks, with queued successors and cross-fades, and reports what
 * happens to a listener. update advances each track, switches to entries that are due and queues
 * notices; apply then poses a skeleton from the resulting times without changing them. Switching
 * goes through setCurrent, which keeps the outgoing entry as previous while a mix lasts. Notices
 * are handed out by drain once the tracks are consistent, because a listener may call back into
 * this object.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"

namespace engine::skeleton {

AnimationState::AnimationState(SkeletonData& data) : data_(data) {
  notices_.reserve(32);
  events_.reserve(16);
}

// Creates the tracks up to the given index on demand. Growing the vector can move the tracks, so
// the returned pointer must not be used after a listener has run.
AnimationState::Track* AnimationState::trackFor(int track) {
  if (track < 0 || track >= kMaxTracks) {
    MB_LOGW("skeleton", "no track %d", track);
    return nullptr;
  }
  if (static_cast<std::size_t>(track) >= tracks_.size()) tracks_.resize(track + 1);
  return &tracks_[track];
}

std::unique_ptr<TrackEntry> AnimationState::newEntry(int track, const Animation& animation,
                                                     bool loop) const {
  auto entry = std::make_unique<TrackEntry>();
  entry->animation = &animation;
  entry->trackIndex = track;
  entry->loop = loop;
  return entry;
}

void AnimationState::update(float delta) {
  delta *= timeScale;
  for (std::size_t i = 0; i < tracks_.size(); ++i) updateTrack(static_cast<int>(i), delta);
  // Listeners run only after the loop, so they cannot resize tracks_ or replace an entry while it
  // is being advanced.
  drain();
}

void AnimationState::updateTrack(int index, float delta) {
  Track& track = tracks_[index];
  if (!track.current) {
    // An idle track counts time only while an entry waits. With a delay of 0.5, 0.4 already
    // counted and a delta of 0.3, the entry starts at time 0.2, so no time is lost to the frame
    // boundary.
    if (!track.waiting || (track.idleTime += delta) < track.waiting->delay) return;
    const double leftover = track.idleTime - track.waiting->delay;
    setCurrent(index, std::move(track.waiting));
    track.current->time = leftover;
  } else {
    TrackEntry& entry = *track.current;
    entry.time += delta * entry.timeScale;
    if (entry.previous) {
      // The outgoing animation keeps moving and keeps reporting its events until the mix ends. The
      // mix itself runs on the track's delta, unaffected by either entry's own time scale.
      entry.previous->time += delta * entry.previous->timeScale;
      entry.mixTime += delta;
      collectNotices(*entry.previous);
      if (entry.mixTime >= entry.mixDuration) entry.previous.reset();
    }
  }
  collectNotices(*track.current);
  // The delay is measured on the current entry's time: at 1.3 with a delay of 1, the next entry
  // starts at 0.3. The loop lets one long update pass through several short entries, and the
  // leftover is computed first because setCurrent moves the old entry away.
  while (track.current->next && track.current->time >= track.current->next->delay) {
    const double leftover = track.current->time - track.current->next->delay;
    setCurrent(index, std::move(track.current->next));
    track.current->time = leftover;
    collectNotices(*track.current);
  }
}

void AnimationState::setCurrent(int index, std::unique_ptr<TrackEntry> entry) {
  Track& track = tracks_[index];
  if (std::unique_ptr<TrackEntry> old = std::move(track.current)) {
    // End is reported when the entry is replaced, not when its mix has faded out, and it precedes
    // the Start of the new one.
    notify(StateEventType::End, *old);
    const float mix = data_.mix(old->animation, entry->animation);
    if (mix > 0) {
      // Only one outgoing entry is kept; replacing an entry in the middle of its own mix drops the
      // older one, so chains cannot build up.
      old->previous.reset();
      old->next.reset();
      entry->mixDuration = mix;
      entry->mixTime = 0;
      entry->previous = std::move(old);
    }
  }
  track.current = std::move(entry);
  notify(StateEventType::Start, *track.current);
}

// Events passed since the last call, then a Complete for every pass finished (looping) or for
// reaching the end (once).
void AnimationState::collectNotices(TrackEntry& entry) {
  events_.clear();
  entry.animation->collectEvents(entry.lastTime, entry.time, entry.loop, events_);
  for (const Event& event : events_) {
    notices_.push_back({StateEventType::Event, entry.trackIndex, entry.animation, 0, event});
  }
  const double duration = entry.duration();
  if (entry.loop && duration > 0) {
    const double passesBefore = std::floor(std::max(entry.lastTime, 0.0) / duration);
    const double passes = std::floor(entry.time / duration);
    if (passes > passesBefore) {
      // One notice covers all passes finished since the last call and carries the total so far:
      // with duration 1, going from 0.8 to 2.3 queues a single Complete with count 2. The cap
      // keeps the conversion to int in range.
      notify(StateEventType::Complete, entry, static_cast<int>(std::min(passes, 1e9)));
    }
  } else if (entry.lastTime < duration && entry.time >= duration) {
    notify(StateEventType::Complete, entry, 1);
  }
  // The next call starts from here, so no stretch of time is reported twice.
  entry.lastTime = entry.time;
}

// The notice copies the track number and animation pointer instead of referring to the entry,
// which may be destroyed before the listener is called.
void AnimationState::notify(StateEventType type, const TrackEntry& entry, int loopCount) {
  notices_.push_back({type, entry.trackIndex, entry.animation, loopCount, Event{}});
}

// A listener may change the tracks; what it causes is queued behind and handed out in turn.
void AnimationState::drain() {
  // A listener that calls setAnimation gets here again; the outer loop delivers the new notices,
  // so calls to the listener do not nest.
  if (draining_) return;
  draining_ = true;
  for (std::size_t i = 0; i < notices_.size(); ++i) {
    // Copied because the listener may add notices and make the vector reallocate; the loop uses an
    // index for the same reason.
    const StateNotice notice = notices_[i];
    if (listener_) listener_(notice);
  }
  notices_.clear();
  draining_ = false;
}

void AnimationState::apply(Skeleton& skeleton) const {
  for (const Track& track : tracks_) {
    const TrackEntry* entry = track.current.get();
    if (!entry) continue;
    float alpha = entry->alpha;
    if (const TrackEntry* previous = entry->previous.get()) {
      // The outgoing pose goes in at full strength, then the new one is blended over it. With
      // alpha 1, a mix 0.1 into 0.4 applies the new animation at 0.25.
      previous->animation->apply(skeleton, previous->time, previous->loop, 1);
      if (entry->mixDuration > 0) {
        alpha *= static_cast<float>(std::min(1.0, entry->mixTime / entry->mixDuration));
      }
    }
    entry->animation->apply(skeleton, entry->time, entry->loop, alpha);
  }
}

TrackEntry* AnimationState::setAnimation(int track, std::string_view name, bool loop) {
  const Animation* animation = data_.skeletonData().findAnimation(name);
  if (!animation) {
    MB_LOGW("skeleton", "no animation %s", std::string(name).c_str());
    return nullptr;
  }
  return setAnimation(track, *animation, loop);
}

TrackEntry* AnimationState::setAnimation(int track, const Animation& animation, bool loop) {
  Track* slot = trackFor(track);
  if (!slot) return nullptr;
  // The queued successors go first, so that nothing planned after the old entry survives the
  // change.
  if (slot->current) slot->current->next.reset();
  slot->waiting.reset();
  setCurrent(track, newEntry(track, animation, loop));
  drain();
  return current(track);  // the listener may have replaced it already
}

TrackEntry* AnimationState::addAnimation(int track, std::string_view name, bool loop, float delay) {
  const Animation* animation = data_.skeletonData().findAnimation(name);
  if (!animation) {
    MB_LOGW("skeleton", "no animation %s", std::string(name).c_str());
    return nullptr;
  }
  return addAnimation(track, *animation, loop, delay);
}

TrackEntry* AnimationState::addAnimation(int track, const Animation& animation, bool loop,
                                         float delay) {
  Track* slot = trackFor(track);
  if (!slot) return nullptr;
  auto entry = newEntry(track, animation, loop);
  TrackEntry* added = entry.get();
  // New entries join the tail of the chain, whether its head is playing or still waiting to start.
  TrackEntry* last = slot->current ? slot->current.get() : slot->waiting.get();
  if (last) {
    while (last->next) last = last->next.get();
    double start = delay;
    // A delay of zero or less counts back from the end of the last entry, less the mix: with a
    // duration of 2 and a mix of 0.2, delay 0 starts at 1.8 and delay -0.5 at 1.3. The result is
    // kept from going below 0.
    if (delay <= 0) start += last->duration() - data_.mix(last->animation, &animation);
    entry->delay = std::max(start, 0.0);
    last->next = std::move(entry);
  } else if (delay > 0) {
    entry->delay = delay;
    slot->waiting = std::move(entry);
    slot->idleTime = 0;
  } else {
    setCurrent(track, std::move(entry));
    drain();
    return current(track);
  }
  return added;
}

void AnimationState::clearTrack(int track) {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
  Track& slot = tracks_[track];
  slot.waiting.reset();
  // The queued entries are owned through next and are destroyed with the old entry.
  if (std::unique_ptr<TrackEntry> old = std::move(slot.current)) notify(StateEventType::End, *old);
  drain();
}

void AnimationState::clearTracks() {
  for (std::size_t i = 0; i < tracks_.size(); ++i) {
    tracks_[i].waiting.reset();
    if (std::unique_ptr<TrackEntry> old = std::move(tracks_[i].current)) {
      notify(StateEventType::End, *old);
    }
  }
  // Handed out after every track is empty, so an animation started by the listener is not cleared
  // by the loop above.
  drain();
}

// An entry still waiting out its delay is not current, so the result is null until it starts.
TrackEntry* AnimationState::current(int track) const {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[track].current.get();
}

}  // namespace engine::skeleton
