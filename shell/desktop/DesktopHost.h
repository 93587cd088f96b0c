#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "Autoplay.h"
#include "DesktopInput.h"
#include "DesktopShellBridge.h"
#include "FrameStatistics.h"
#include "GatedShellBridge.h"
#include "HostFrameRenderer.h"
#include "HostOptions.h"
#include "LaunchPicture.h"
#include "StatsOverlay.h"
#include "engine/scene/Application.h"

namespace mibbo::desktop {

// The desktop shell: the window and GL context, the application's life cycle, the frame loop and
// the input. With a display it runs until the window closes (or the director ends), in real time
// at the director's frame interval. Headless it draws off screen on a virtual clock for a fixed
// span of game time, as fast as it can, and writes screenshots along the way and at the end.
// With --autoplay a robot child plays the game on the virtual clock, headless or in the window.
class DesktopHost {
 public:
  explicit DesktopHost(HostOptions options);
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  int run();  // the process's exit code

 private:
  bool start();
  bool openWindow();
  void launchApplication();
  void runWindowed();
  void runHeadless();
  std::optional<FrameFigures> autoplayFrame();
  void drawFrame();
  void presentAndWait(std::chrono::steady_clock::time_point& next);
  bool pumpEvents();  // false once the host should quit
  void handleKey(const SDL_KeyboardEvent& key);
  void handleWindowEvent(const SDL_WindowEvent& window);
  void enterBackground();
  void enterForeground();
  void toggleFullScreen();
  void updateFrameSize();
  bool saveCapture(const std::string& path);
  std::string screenshotPath(const std::string& suffix) const;
  void shutDown();

  HostOptions options_;
  bool headless_;
  std::unique_ptr<DesktopShellBridge> bridge_;
  std::unique_ptr<GatedShellBridge> gatedBridge_;  // the one installed: bridge_ behind its questions
  bool shellPagePending_ = false;  // --shell-page: opened once a scene runs
  std::unique_ptr<engine::Application> application_;
  std::unique_ptr<HostFrameRenderer> frameRenderer_;
  std::unique_ptr<DesktopInput> input_;
  std::unique_ptr<StatsOverlay> overlay_;
  bool overlayShown_ = false;
  bool inBackground_ = false;
  bool captureOnNextFrame_ = false;
  FrameStatistics statistics_;  // every frame's figures, with --stats only
  FrameFigures lastFigures_;
  LaunchPicture launchPicture_;  // over the splash until the game's action 14
  std::unique_ptr<Autoplay> autoplay_;
  long autoplayFrames_ = 0;
  std::chrono::steady_clock::time_point autoplayPace_;
};

}  // namespace mibbo::desktop
