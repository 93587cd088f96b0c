#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace engine {

struct Scheduler::Update {
  const void* target;
  int priority;
  Callback callback;
  bool removed = false;
};

struct Scheduler::Timer {
  const void* target;
  std::string key;
  Callback callback;
  double interval;
  double delay;
  unsigned repeat;
  double elapsed = 0;       // towards the next firing, with the overshoot of the last one
  double sinceFired = 0;    // what the next callback reports: the time since the last one
  unsigned timesFired = 0;
  bool waitingForDelay;
  bool removed = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(const void* target, int priority, Callback callback) {
  unscheduleUpdate(target);
  auto entry = std::make_shared<Update>(Update{target, priority, std::move(callback)});
  auto at = std::upper_bound(updates_.begin(), updates_.end(), entry, [](const auto& a, const auto& b) {
    return a->priority < b->priority;
  });
  updates_.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target) {
  std::erase_if(updates_, [target](const std::shared_ptr<Update>& u) {
    if (u->target != target) return false;
    u->removed = true;
    return true;
  });
}

void Scheduler::schedule(const void* target, const std::string& key, Callback callback,
                         float interval, unsigned repeat, float delay) {
  if (Timer* existing = findTimer(target, key)) {
    existing->interval = std::max(0.0f, interval);
    existing->callback = std::move(callback);
    return;
  }
  auto timer = std::make_shared<Timer>();
  timer->target = target;
  timer->key = key;
  timer->callback = std::move(callback);
  timer->interval = std::max(0.0f, interval);
  timer->delay = std::max(0.0f, delay);
  timer->repeat = repeat;
  timer->waitingForDelay = delay > 0;
  timers_.push_back(std::move(timer));
}

void Scheduler::scheduleOnce(const void* target, const std::string& key, Callback callback,
                             float delay) {
  schedule(target, key, std::move(callback), 0, 0, delay);
}

void Scheduler::unschedule(const void* target, const std::string& key) {
  if (Timer* timer = findTimer(target, key)) removeTimer(timer);
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
  return findTimer(target, key) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
  unscheduleUpdate(target);
  std::erase_if(timers_, [target](const std::shared_ptr<Timer>& t) {
    if (t->target != target) return false;
    t->removed = true;
    return true;
  });
  paused_.erase(target);
}

void Scheduler::unscheduleAll() {
  for (auto& u : updates_) u->removed = true;
  for (auto& t : timers_) t->removed = true;
  updates_.clear();
  timers_.clear();
  paused_.clear();
}

void Scheduler::pauseTarget(const void* target) { paused_.insert(target); }

void Scheduler::resumeTarget(const void* target) { paused_.erase(target); }

bool Scheduler::isTargetPaused(const void* target) const { return paused_.count(target) != 0; }

void Scheduler::update(float dt) {
  // Snapshots: entries added during this tick wait for the next one; removed entries are flagged.
  auto updates = updates_;
  auto timers = timers_;
  for (const auto& u : updates) {
    if (!u->removed && !isTargetPaused(u->target)) u->callback(dt);
  }
  for (const auto& t : timers) {
    if (!t->removed && !isTargetPaused(t->target)) tick(*t, dt);
  }
}

// Fires when the accumulated time reaches the delay (first) or the interval. The time beyond it
// carries over, except after a long frame: a timer fires at most once per tick, without bursts.
// Each callback is told the time since the previous one, so the reported times add up to the
// time that passed.
void Scheduler::tick(Timer& timer, float dt) {
  timer.elapsed += dt;
  timer.sinceFired += dt;
  double due = timer.waitingForDelay ? timer.delay : timer.interval;
  if (timer.elapsed + kTimeEpsilon < due) return;
  double fired = timer.sinceFired;
  timer.sinceFired = 0;
  double carry = timer.elapsed - due;
  timer.elapsed = (timer.interval > 0 && carry < timer.interval) ? carry : 0;
  timer.waitingForDelay = false;
  ++timer.timesFired;
  bool last = timer.repeat != kRepeatForever && timer.timesFired > timer.repeat;
  Callback callback = timer.callback;  // the callback may re-schedule or unschedule this timer
  if (last) removeTimer(&timer);
  callback(static_cast<float>(fired));
}

Scheduler::Timer* Scheduler::findTimer(const void* target, const std::string& key) const {
  for (const auto& t : timers_) {
    if (t->target == target && t->key == key) return t.get();
  }
  return nullptr;
}

void Scheduler::removeTimer(Timer* timer) {
  timer->removed = true;
  std::erase_if(timers_, [timer](const std::shared_ptr<Timer>& t) { return t.get() == timer; });
}

}  // namespace engine
