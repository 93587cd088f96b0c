#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

// Runs per-frame updates and timed callbacks. A callback is identified by its target (any address,
// usually a node) and a key, so it can be unscheduled and re-scheduled. Scheduling, unscheduling,
// pausing and resuming are all safe from inside a callback: a removed callback is never called
// again, and a callback added during a tick first runs on the next tick.
//
// Timing is exact on a virtual clock: elapsed time accumulates in double, comparisons allow
// kTimeEpsilon, and the time left over after a firing counts towards the next interval.
class Scheduler {
 public:
  using Callback = std::function<void(float dt)>;
  static constexpr unsigned kRepeatForever = UINT_MAX;
  static constexpr int kPrioritySystem = INT_MIN;  // the action manager runs before every update
  static constexpr double kTimeEpsilon = 1e-6;     // seconds

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Calls `callback(dt)` every frame; lower priorities run first, equal ones in scheduling order.
  // Scheduling an update again for the same target replaces the callback and the priority.
  void scheduleUpdate(const void* target, int priority, Callback callback);
  void unscheduleUpdate(const void* target);

  // Calls `callback(elapsed)` after `delay` seconds and then every `interval` seconds (0 = every
  // frame), `repeat` + 1 times in all (kRepeatForever for no end). Scheduling an existing key of
  // the same target again only updates its interval and callback.
  void schedule(const void* target, const std::string& key, Callback callback, float interval,
                unsigned repeat = kRepeatForever, float delay = 0);
  void scheduleOnce(const void* target, const std::string& key, Callback callback, float delay);
  void unschedule(const void* target, const std::string& key);
  bool isScheduled(const void* target, const std::string& key) const;

  // Removes the updates, the callbacks and the paused state of the target.
  void unscheduleAllForTarget(const void* target);
  void unscheduleAll();

  // A paused target keeps its callbacks but none of them runs; time does not pass for them.
  void pauseTarget(const void* target);
  void resumeTarget(const void* target);
  bool isTargetPaused(const void* target) const;

  void update(float dt);

 private:
  struct Update;
  struct Timer;
  Timer* findTimer(const void* target, const std::string& key) const;
  void tick(Timer& timer, float dt);
  void removeTimer(Timer* timer);

  std::vector<std::shared_ptr<Update>> updates_;  // sorted by priority, then order of scheduling
  std::vector<std::shared_ptr<Timer>> timers_;    // in order of scheduling
  std::unordered_set<const void*> paused_;
};

}  // namespace engine
