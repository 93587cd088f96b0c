#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mibbo::desktop {

// The command line of the desktop host.
struct HostOptions {
  int width = 1024;  // window size, screen coordinates (headless: pixels)
  int height = 768;
  bool headless = false;  // also chosen when there is no display
  double seconds = 8;     // headless: game time to run from launch
  std::string screenshot;  // headless: the final picture; "" = the default file
  bool stats = false;      // print per-frame figures at exit
  std::string scene;       // passed to the application; "" = its normal start
  int story = 0;           // with --scene: the story being treated; 0 = the game's own
  std::string mode;        // with --scene: "cure" or "challenge"; "" = the game's own
  std::string resources;   // the resource tree; "" = the build's own
  bool demo = false;       // the engine's demo scene instead of the game
  std::string shellPage;   // "gate", "parents" or "restart": the shell's page shown over the game
  bool help = false;

  // A robot child playing whole game days (0: none), its choices drawn from the seed.
  int autoplayDays = 0;
  std::uint32_t seed = 1;
};

// Parses argv; none (with `error` set) for an unknown option, a malformed value, a screenshot
// into a folder that does not exist or resources that are not a folder.
std::optional<HostOptions> parseHostOptions(int argc, const char* const* argv, std::string& error);
std::string hostUsage();
// True when asked to, or when the environment names no X11 or Wayland display.
bool runsHeadless(const HostOptions& options);

}  // namespace mibbo::desktop
