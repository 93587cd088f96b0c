#pragma once

#include <string>
#include <vector>

namespace mibbo::desktop {

// What each frame cost: the renderer's counts and the wall time of the frame's work.
struct FrameFigures {
  int drawCalls = 0;
  int quads = 0;
  double milliseconds = 0;
};

// The figures of every frame of a run, summarised at exit.
class FrameStatistics {
 public:
  void add(const FrameFigures& frame) { frames_.push_back(frame); }
  std::size_t frameCount() const { return frames_.size(); }
  // Averages and extremes per frame, in a few lines of text.
  std::string summary() const;

 private:
  std::vector<FrameFigures> frames_;
};

}  // namespace mibbo::desktop
