/*
 * Builds larger actions from smaller ones by driving the parts from the outer action's clock. The
 * timed combinations turn their own progress back into seconds, work out where each part stands
 * and pass it a progress of its own; the others forward step to a single inner action. A run
 * begins with startWithTarget, which prepares the state that the updates rely on. Parts are held
 * through RefPtr, and a clone is built from clones of the parts.
 */
#include "engine/scene/ActionCompound.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// An empty list or a null entry fails before `to` is touched, so the callers can count on at least
// one part and on every part being there.
bool collect(const std::vector<FiniteTimeAction*>& from, std::vector<RefPtr<FiniteTimeAction>>& to,
             const char* what) {
  const bool usable = !from.empty() && std::find(from.begin(), from.end(), nullptr) == from.end();
  MB_ASSERT(usable, "Action", CompoundWithoutActions, what);
  if (!usable) return false;
  to.assign(from.begin(), from.end());
  return true;
}

std::vector<FiniteTimeAction*> cloneAll(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
  std::vector<FiniteTimeAction*> copies;
  for (const auto& action : actions) copies.push_back(action->clone());
  return copies;
}

// Progress of an action of `duration` seconds that has run `time` seconds.
float localProgress(double time, double duration) {
  // A part without duration counts as finished, which also avoids a division by zero. With
  // duration 2, time 0.5 gives 0.25; a negative time is clamped to 0.
  if (duration <= 0 || time >= duration - ActionInterval::kTimeEpsilon) return 1;
  return static_cast<float>(std::clamp(time / duration, 0.0, 1.0));
}

}  // namespace

// ---- Sequence ----

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
  if (!collect(actions, actions_, "Sequence")) return false;
  measure();
  return true;
}

void Sequence::measure() {
  ends_.clear();
  double end = 0;
  for (const auto& action : actions_) ends_.push_back(end += action->getDuration());
  initWithDuration(static_cast<float>(end));
}

Sequence* Sequence::clone() const { return copyTag(create(cloneAll(actions_)), *this); }

// Only the bookkeeping is reset here. Each part starts when its turn comes, so it sees the target
// as the earlier parts left it.
void Sequence::startWithTarget(Node* target) {
  measure();
  ActionInterval::startWithTarget(target);
  started_.assign(actions_.size(), false);
  fired_.assign(actions_.size(), false);
  current_ = 0;
}

// Parts are stopped together, when the sequence stops, so that eased progress may go back into
// a part that was over.
void Sequence::stop() {
  for (std::size_t i = 0; i < started_.size(); ++i) {
    if (started_[i]) actions_[i]->stop();
  }
  started_.assign(actions_.size(), false);
  ActionInterval::stop();
}

// Parts that end by `time` are over; at progress 1 all of them are.
std::size_t Sequence::indexAt(double time, float progress) const {
  if (progress >= 1) return actions_.size();
  // Parts of 1, 0 and 2 seconds have ends_ of 1, 1 and 3, so time 1 gives index 2: the first part
  // and the instant one at that boundary are both over.
  for (std::size_t i = 0; i < ends_.size(); ++i) {
    if (time < ends_[i] - kTimeEpsilon) return i;
  }
  return actions_.size();
}

// Brings current_ to the part due now, then updates that part. With parts of 1, 0 and 2 seconds,
// progress 0.5 is time 1.5: the first two are finished in order, even when one frame jumps past
// both, and the third gets (1.5 - 1) / 2 = 0.25.
void Sequence::update(float progress) {
  double time = static_cast<double>(progress) * getDuration();
  std::size_t index = indexAt(time, progress);
  if (index < current_) rewindTo(index);
  while (current_ < index) finishPart(current_++);  // advance first: the part may stop us
  if (current_ == actions_.size()) return;
  startPartIfNeeded(current_);
  FiniteTimeAction* part = actions_[current_].get();
  part->update(localProgress(time - startOf(current_), part->getDuration()));
}

void Sequence::startPartIfNeeded(std::size_t index) {
  if (started_[index]) return;
  started_[index] = true;
  actions_[index]->startWithTarget(getTarget());
}

// A part without duration (a call, a show) happens once per run, however often eased progress
// crosses it.
void Sequence::finishPart(std::size_t index) {
  startPartIfNeeded(index);
  bool instant = actions_[index]->getDuration() <= 0;
  if (instant && fired_[index]) return;
  fired_[index] = instant;
  actions_[index]->update(1);
}

// Eased progress went back: the parts after `index` return to their start, latest first.
void Sequence::rewindTo(std::size_t index) {
  // The min is needed because current_ equals the size once all parts are over. Going backwards
  // gives the earliest part the last word on a value that several change. started_ stays set, so a
  // part entered again keeps the start values it read first.
  for (std::size_t i = std::min(current_, actions_.size() - 1); i > index; --i) {
    if (started_[i] && actions_[i]->getDuration() > 0) actions_[i]->update(0);
  }
  current_ = index;
}

// ---- Spawn ----

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
  if (!collect(actions, actions_, "Spawn")) return false;
  measure();
  return true;
}

void Spawn::measure() {
  float longest = 0;
  for (const auto& action : actions_) longest = std::max(longest, action->getDuration());
  initWithDuration(longest);
}

Spawn* Spawn::clone() const { return copyTag(create(cloneAll(actions_)), *this); }

void Spawn::startWithTarget(Node* target) {
  measure();
  ActionInterval::startWithTarget(target);
  fired_.assign(actions_.size(), false);
  for (const auto& action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
  // init refuses an empty list, so a started spawn has at least one flag; an empty fired_ means it
  // is not running and the parts are left alone.
  if (!fired_.empty()) {
    for (const auto& action : actions_) action->stop();
  }
  fired_.clear();
  ActionInterval::stop();
}

// Each part follows the common clock up to its own duration; parts without duration happen once.
void Spawn::update(float progress) {
  double time = static_cast<double>(progress) * getDuration();
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    FiniteTimeAction* part = actions_[i].get();
    if (part->getDuration() <= 0) {
      if (!fired_[i]) part->update(1);
      fired_[i] = true;
    } else {
      part->update(progress >= 1 ? 1 : localProgress(time, part->getDuration()));
    }
  }
}

// ---- Repeat ----

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
  if (!action) return false;
  inner_ = action;
  times_ = times;
  return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat* Repeat::clone() const { return copyTag(create(inner_->clone(), times_), *this); }

void Repeat::startWithTarget(Node* target) {
  initWithDuration(inner_->getDuration() * static_cast<float>(times_));
  ActionInterval::startWithTarget(target);
  completed_ = 0;
  // With times_ at 0 the inner action never starts and update does nothing.
  innerRunning_ = times_ > 0;
  if (innerRunning_) inner_->startWithTarget(target);
}

void Repeat::stop() {
  if (innerRunning_) inner_->stop();
  innerRunning_ = false;
  ActionInterval::stop();
}

// Finishes the passes that are due, then places the inner action within the current one. With a
// pass of 0.5 seconds and 4 times, progress 0.65 is time 1.3: 2 passes are due and the third gets
// 0.3 / 0.5 = 0.6. If a pass has no duration, all of them are due on the first update.
void Repeat::update(float progress) {
  double pass = inner_->getDuration();
  double time = static_cast<double>(progress) * getDuration();
  unsigned due = times_;
  if (progress < 1 && pass > 0) {
    due = static_cast<unsigned>(std::clamp(std::floor((time + kTimeEpsilon) / pass), 0.0, double(times_)));
  }
  while (completed_ < due && innerRunning_) {
    inner_->update(1);
    inner_->stop();
    innerRunning_ = ++completed_ < times_;
    if (innerRunning_) inner_->startWithTarget(getTarget());
  }
  // When eased progress falls back into an earlier pass, completed_ does not go down; the negative
  // remainder is clamped to 0 and the current pass waits at its start.
  if (innerRunning_) inner_->update(localProgress(time - completed_ * pass, pass));
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::create(ActionInterval* action) {
  return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
  if (!action) return false;
  inner_ = action;
  return initWithDuration(action->getDuration());
}

RepeatForever* RepeatForever::clone() const { return copyTag(create(inner_->clone()), *this); }

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  inner_->stop();
  ActionInterval::stop();
}

// A pass shorter than a frame restarts at most a few times per frame; a zero-length pass once.
void RepeatForever::step(float dt) {
  inner_->step(dt);
  for (int restarts = 0; inner_->isDone() && restarts < 8; ++restarts) {
    // Read before the restart, which sets the elapsed time back to 0. A 0.5 second action at 0.75
    // leaves 0.25 for the next pass.
    double over = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(getTarget());
    if (inner_->getDuration() <= kTimeEpsilon) break;
    inner_->step(static_cast<float>(over));
  }
}

// ---- Speed ----

Speed* Speed::create(ActionInterval* action, float speed) {
  return createAutoreleased<Speed>(action, speed);
}

bool Speed::init(ActionInterval* action, float speed) {
  if (!action) return false;
  inner_ = action;
  speed_ = speed;
  return true;
}

// The copy takes the current speed, including a change made through setSpeed.
Speed* Speed::clone() const { return copyTag(create(inner_->clone(), speed_), *this); }

void Speed::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void Speed::stop() {
  inner_->stop();
  Action::stop();
}

}  // namespace engine
