#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "AutoplayReport.h"
#include "FrameStatistics.h"

namespace mibbo::desktop {

// A robot child playing whole game days on the host's frames (`mibbo --autoplay DAYS`): each
// frame of the player's 1/60 s steps is one host frame, drawn headless or in the window. The game
// keeps its state in a fresh folder of its own, removed at the end, so a run depends on nothing but
// the seed: it sets the virtual clock's start (and with it the game's random draws) and the
// player's choices.
class Autoplay {
 public:
  // One host frame and its figures; none once the host should stop.
  using HostFrame = std::function<std::optional<FrameFigures>()>;

  Autoplay(int days, std::uint32_t seed);  // before the application launches
  ~Autoplay();
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  static std::int64_t startMicroseconds(std::uint32_t seed);
  // Plays the days and prints the report; the exit code: 0 when every day was played without a
  // fault, an unfinished cure or an error line.
  int run(const HostFrame& frame);

 private:
  int days_;
  std::uint32_t seed_;
  std::filesystem::path saveFolder_;
  AutoplayReport report_;
};

}  // namespace mibbo::desktop
