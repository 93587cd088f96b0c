/*
 * Turns scripted finger gestures into touch dispatcher calls, each carrying one touch with its id
 * and point. Pressing and moving record the point per id, so a release or cancel by id alone can
 * end the touch where it was last put. Taps and drags are built from these calls, and time passes
 * only through the subclass's frames().
 */
#include "engine/testing/Fingers.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {
namespace {

TouchDispatcher& touches() { return *Director::getInstance()->getTouchDispatcher(); }

}  // namespace

int Fingers::advance(double seconds) {
  // Rounds to the nearest frame: 0.02 s is 1.2 frames, so one runs.
  auto count = static_cast<int>(std::llround(seconds * kFramesPerSecond));
  frames(count);
  return count;
}

void Fingers::press(Vec2 point, int id) {
  fingers_[id] = point;
  touches().touchesBegan({{id, point}});
}

void Fingers::move(Vec2 point, int id) {
  fingers_[id] = point;
  touches().touchesMoved({{id, point}});
}

void Fingers::release(Vec2 point, int id) {
  fingers_.erase(id);
  touches().touchesEnded({{id, point}});
}

void Fingers::release(int id) {
  auto finger = fingers_.find(id);
  // The point is passed by value, so erasing the entry in the other overload does not disturb it.
  if (finger != fingers_.end()) release(finger->second, id);
}

void Fingers::cancel(int id) {
  auto finger = fingers_.find(id);
  if (finger == fingers_.end()) return;
  Vec2 point = finger->second;
  fingers_.erase(finger);
  touches().touchesCancelled({{id, point}});
}

void Fingers::tap(Vec2 point, double holdSeconds, int id) {
  press(point, id);
  advance(holdSeconds);
  release(point, id);
}

void Fingers::drag(Vec2 from, Vec2 to, double seconds, int steps, int id) {
  press(from, id);
  steps = std::max(steps, 1);
  const double totalFrames = seconds * kFramesPerSecond;
  long long done = 0;
  for (int i = 1; i <= steps; ++i) {
    // Rounding the running total, not each step, keeps the sum right: 10 frames in 4 steps run as
    // 3, 2, 3, 2.
    const long long reached = std::llround(totalFrames * i / steps);
    frames(static_cast<int>(reached - done));
    done = reached;
    float t = static_cast<float>(i) / static_cast<float>(steps);
    move(from + (to - from) * t, id);
  }
  release(to, id);
}

void Fingers::back() { Director::getInstance()->keyBackClicked(); }

void Fingers::menu() { Director::getInstance()->keyMenuClicked(); }

}  // namespace engine
