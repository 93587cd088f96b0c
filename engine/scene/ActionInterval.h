#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Action.h"

namespace engine {

// An action that runs for a duration. Each step adds the frame's delta to the elapsed time (kept
// in double) and calls update with the progress elapsed / duration, clamped to [0, 1]; within
// kTimeEpsilon of the duration the progress is exactly 1 and the action is done. So an action of
// d seconds reaches its end value on the frame that crosses d, and one of 0 seconds on its first
// step. Subclasses implement update (and startWithTarget to read their start values).
class ActionInterval : public FiniteTimeAction {
 public:
  static constexpr double kTimeEpsilon = 1e-6;  // seconds

  bool initWithDuration(float seconds);
  bool isDone() const override;
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  double getElapsed() const { return elapsed_; }
  ActionInterval* clone() const override = 0;

 protected:
  double progress() const;

 private:
  double elapsed_ = 0;
};

// Waits.
class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float seconds);
  bool init(float seconds) { return initWithDuration(seconds); }
  DelayTime* clone() const override;
};

// Interpolation that is exact at both ends: lerp(a, b, 1) == b.
inline float lerp(float from, float to, float t) { return from * (1 - t) + to * t; }
inline Vec2 lerp(Vec2 from, Vec2 to, float t) { return {lerp(from.x, to.x, t), lerp(from.y, to.y, t)}; }

}  // namespace engine
