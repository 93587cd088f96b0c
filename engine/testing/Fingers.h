#pragma once

#include <map>

#include "engine/base/Geometry.h"

namespace engine {

// Synthetic touches and device keys on the director, in design units, with time moved in whole
// frames of 1/60 s by the subclass: the test stage on virtual time, or a host's own frame loop.
// Touch ids let a caller hold several fingers down.
class Fingers {
 public:
  static constexpr int kFramesPerSecond = 60;

  virtual ~Fingers() = default;
  virtual void frames(int count) = 0;
  void frame() { frames(1); }  // one frame of 1/60 s
  // Frames for `seconds`, rounded to whole frames; returns the number of frames run.
  int advance(double seconds);

  void press(Vec2 point, int id = 0);
  void move(Vec2 point, int id = 0);
  void release(Vec2 point, int id = 0);
  void release(int id = 0);  // where the finger is
  void cancel(int id = 0);
  // Press and release at the same point; with hold > 0 the finger stays down that long.
  void tap(Vec2 point, double holdSeconds = 0, int id = 0);
  // Press at `from`, move in `steps` equal steps over `seconds` (whole frames between steps),
  // release at `to`.
  void drag(Vec2 from, Vec2 to, double seconds, int steps, int id = 0);

  // The device keys.
  void back();
  void menu();

 private:
  std::map<int, Vec2> fingers_;  // where each finger that is down is
};

}  // namespace engine
