/*
 * Builds actions out of other actions: in a row, side by side, a fixed number of times, endlessly
 * or at a set speed. Sequence, Spawn and Repeat turn their own progress back into seconds, work
 * out which child is due and how far along it is, and start, update and stop it by hand. They also
 * record what is running, so that stop() reaches only children that were started and not yet
 * stopped. RepeatForever has no end to measure progress against, so it steps its child by frame
 * time and restarts it.
 */
#include "engine/actions/ActionCompound.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {

bool collect(const std::vector<FiniteTimeAction*>& from, std::vector<RefPtr<FiniteTimeAction>>& to,
             const char* what) {
  // On failure `to` stays as it was. The methods below use their children without null checks and
  // rely on this test.
  if (from.empty() || std::find(from.begin(), from.end(), nullptr) != from.end()) {
    MB_LOGE("Action", "%s: needs one or more actions, none of them null", what);
    return false;
  }
  to.assign(from.begin(), from.end());
  return true;
}

// Cloning the children as well keeps a copy from sharing running children with its source.
std::vector<FiniteTimeAction*> cloneAll(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
  std::vector<FiniteTimeAction*> copies;
  for (const auto& action : actions) copies.push_back(action->clone());
  return copies;
}

// Progress of an action of `duration` seconds that has run `time` seconds.
float localProgress(double time, double duration) {
  // A zero-length action counts as complete, which also avoids dividing by zero; one within
  // kTimeEpsilon of its end does too, so rounding cannot leave it just short of 1.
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

// ends_[i] is the second at which action i is over: durations 1, 0 and 2 give 1, 1 and 3.
// Measuring again at every start picks up children whose duration has changed since init.
void Sequence::measure() {
  ends_.clear();
  double end = 0;
  for (const auto& action : actions_) ends_.push_back(end += action->getDuration());
  initWithDuration(static_cast<float>(end));
}

Sequence* Sequence::clone() const { return copyTag(create(cloneAll(actions_)), *this); }

// No child starts here. Each starts when its turn comes, so what it reads from the target then
// already includes the effect of the actions before it.
void Sequence::startWithTarget(Node* target) {
  measure();
  ActionInterval::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
}

// Finished actions were stopped by finishCurrent, so at most one is left to stop. The bounds test
// is needed because current_ equals actions_.size() once all are over.
void Sequence::stop() {
  if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
  currentStarted_ = false;
  ActionInterval::stop();
}

// Actions that end by `time` are over; at progress 1 all of them are.
std::size_t Sequence::indexAt(double time, float progress) const {
  if (progress >= 1) return actions_.size();
  for (std::size_t i = 0; i < ends_.size(); ++i) {
    if (time < ends_[i] - kTimeEpsilon) return i;
  }
  return actions_.size();
}

// With durations 1, 0 and 2, progress 0.5 is second 1.5 and the index is 2: the first two actions
// are finished, then the third gets (1.5 - 1) / 2 = 0.25.
void Sequence::update(float progress) {
  double time = static_cast<double>(progress) * getDuration();
  std::size_t index = indexAt(time, progress);
  // Only the running action is stopped and only the one at the earlier index starts again; those
  // in between are not undone.
  if (index < current_) {  // eased progress went back: restart the earlier action
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    current_ = index;
    currentStarted_ = false;
  }
  while (current_ < index) finishCurrent();
  if (current_ == actions_.size()) return;
  startCurrentIfNeeded();
  actions_[current_]->update(localProgress(time - startOf(current_), actions_[current_]->getDuration()));
}

void Sequence::startCurrentIfNeeded() {
  if (currentStarted_) return;
  actions_[current_]->startWithTarget(getTarget());
  currentStarted_ = true;
}

// An action that a long frame jumps over still gets its start, its final update(1) and its stop,
// so instant and very short actions take effect too.
void Sequence::finishCurrent() {
  startCurrentIfNeeded();
  FiniteTimeAction* action = actions_[current_].get();
  ++current_;  // first: the action may stop the whole sequence from inside its update
  currentStarted_ = false;
  action->update(1);
  action->stop();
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

// All children start together; the flags are cleared first because update and stop use them to
// tell which are still running.
void Spawn::startWithTarget(Node* target) {
  measure();
  ActionInterval::startWithTarget(target);
  finished_.assign(actions_.size(), false);
  for (const auto& action : actions_) action->startWithTarget(target);
}

// Marking everything finished makes a second stop() leave the children alone. Before the first
// start finished_ is empty, so nothing is stopped.
void Spawn::stop() {
  for (std::size_t i = 0; i < finished_.size(); ++i) {
    if (!finished_[i]) actions_[i]->stop();
  }
  finished_.assign(actions_.size(), true);
  ActionInterval::stop();
}

// Children of 1 and 3 seconds at progress 0.5 (second 1.5): the first gets 1 and is stopped, the
// second gets 0.5. A finished child is skipped from then on, even if progress goes back.
void Spawn::update(float progress) {
  double time = static_cast<double>(progress) * getDuration();
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (finished_[i]) continue;
    float local = progress >= 1 ? 1 : localProgress(time, actions_[i]->getDuration());
    actions_[i]->update(local);
    if (local < 1) continue;
    finished_[i] = true;
    actions_[i]->stop();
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
  // With times_ at 0 the inner action is never started, and update and stop pass it by.
  innerRunning_ = times_ > 0;
  if (innerRunning_) inner_->startWithTarget(target);
}

void Repeat::stop() {
  if (innerRunning_) inner_->stop();
  innerRunning_ = false;
  ActionInterval::stop();
}

void Repeat::update(float progress) {
  double pass = inner_->getDuration();
  double time = static_cast<double>(progress) * getDuration();
  // All passes are due at progress 1 or when a pass has no length. Otherwise whole passes are
  // counted: with 3 passes of 2 seconds, progress 0.5 is second 3, so one is due and the second
  // pass is at (3 - 2) / 2 = 0.5.
  unsigned due = times_;
  if (progress < 1 && pass > 0) {
    due = static_cast<unsigned>(std::clamp(std::floor((time + kTimeEpsilon) / pass), 0.0, double(times_)));
  }
  // Each due pass is completed with update(1) and stopped before the next starts, so a long frame
  // that spans several passes runs every one of them.
  while (completed_ < due && innerRunning_) {
    inner_->update(1);
    inner_->stop();
    innerRunning_ = ++completed_ < times_;
    if (innerRunning_) inner_->startWithTarget(getTarget());
  }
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
    // The time by which the pass overran goes to the next one, so the loop keeps its rhythm: a 0.5
    // second pass at 0.6 hands on 0.1. It is read before the restart, which begins a new count.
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

// The copy takes the value speed_ has now and its own clone of the inner action.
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
