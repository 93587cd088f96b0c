#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/testing/Fingers.h"

namespace engine {

class Director;
class FrameRenderer;
class Scene;

// A headless director on virtual time, for tests. The stage owns the director's life: it ends the
// scenes left over (Runtime::kScenes), sets up a fresh director (design resolution 1024 x 768,
// the given frame size) and ends the scenes again, with the pool drained, when it goes away.
//
// Time moves in whole frames of 1/60 s: frame k is at exactly start + round(k * 1e6 / 60)
// microseconds, so 60 frames are exactly one second. Touches are the fingers' (design units).
// Nothing is drawn unless a frame renderer is set.
// One stage at a time: a new stage takes the director down and sets up its own.
class Stage : public Fingers {
 public:
  struct Options {
    Size frameSize{1024, 768};           // window pixels
    std::int64_t startMicroseconds = 1'767'225'600'000'000;  // 2026-01-01 00:00 UTC
  };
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
  void frames(int count) override;
  // A frame at the current time: applies scene changes and draws, with a zero delta.
  void settle();
  std::int64_t frameIndex() const { return frame_; }
  double elapsedSeconds() const;  // since the stage was set up

 private:
  void advanceToFrame(std::int64_t frame);

  Options options_;
  std::int64_t frame_ = 0;
};

}  // namespace engine
