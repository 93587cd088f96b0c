#pragma once

#include <cstdint>
#include <map>

#include "engine/base/Geometry.h"

namespace engine {

class Director;
class FrameRenderer;
class Scene;

// A headless director on virtual time, for tests. The stage owns the director's life: it destroys
// any director left over, sets up a fresh one (design resolution 1024 x 768, the given frame
// size) and destroys it again, with the pool drained, when the stage goes away.
//
// Time moves in whole frames of 1/60 s: frame k is at exactly start + round(k * 1e6 / 60)
// microseconds, so 60 frames are exactly one second. Touches are given in design units; touch
// ids let a test hold several fingers down. Nothing is drawn unless a frame renderer is set.
// One stage at a time: a new stage takes the director down and sets up its own.
class Stage {
 public:
  struct Options {
    Size frameSize{1024, 768};           // window pixels
    std::int64_t startMicroseconds = 1'767'225'600'000'000;  // 2026-01-01 00:00 UTC
  };
  static constexpr int kFramesPerSecond = 60;
  static constexpr std::uint32_t kParticleSeed = 1;  // every stage starts the particles here

  Stage();
  explicit Stage(const Options& options);
  virtual ~Stage();  // tests own render stages through Stage pointers
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  Director& director() const;
  void setFrameRenderer(FrameRenderer* renderer);  // not owned; null stops drawing

  // Runs the scene (or replaces the running one) and lets it enter at once, without time passing.
  void run(Scene* scene);
  // Frames for `seconds`, rounded to whole frames; returns the number of frames run.
  int advance(double seconds);
  void frames(int count);
  void frame() { frames(1); }  // one frame of 1/60 s
  // A frame at the current time: applies scene changes and draws, with a zero delta.
  void settle();
  std::int64_t frameIndex() const { return frame_; }
  double elapsedSeconds() const;  // since the stage was set up

  // Touches, in design units.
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
  void advanceToFrame(std::int64_t frame);

  Options options_;
  std::int64_t frame_ = 0;
  std::map<int, Vec2> fingers_;  // where each finger that is down is
};

}  // namespace engine
