/*
 * Runs the application from start to exit code: start() brings up the runtime, SDL, the window and
 * the application, then one of three loops drives drawFrame(). The autoplay and headless loops set
 * the virtual clock before each frame, while the windowed loop sleeps between frames. Events are
 * pumped before a frame, so a key can change flags such as captureOnNextFrame_ that the same frame
 * reads. The director and the shell bridge registry are given plain pointers to objects owned
 * here, so shutDown() withdraws those pointers before it destroys the objects.
 */
#include "DesktopHost.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "DemoApplication.h"
#include "InGameLeaveQuestion.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/render/DrawCallTrace.h"
#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/scene/View.h"
#include "engine/testing/Fingers.h"

namespace mibbo::desktop {
namespace {

constexpr const char* kTag = "mibbo";
constexpr double kScreenshotEverySeconds = 2;

engine::Director& director() { return *engine::Director::getInstance(); }

// Headless, game time runs faster than the wall clock: sound would only stutter.
engine::Runtime::Start runtimeStart(const HostOptions& options, bool headless) {
  engine::Runtime::Start start;
  start.resourceRoot = options.resources;
  if (!headless) return start;
  start.virtualTimeFrom = engine::Clock::nowMicroseconds();
  // A driver named in the environment takes precedence over the silent one.
  if (!std::getenv("SDL_AUDIODRIVER")) start.audioDrivers = {"dummy"};
  return start;
}

// Wall time of the host's own work, for the frame figures: game time comes from engine::Clock.
using WallClock = std::chrono::steady_clock;

double millisecondsSince(WallClock::time_point start) {
  return std::chrono::duration<double, std::milli>(WallClock::now() - start).count();
}

}  // namespace

// headless_ is computed from options_, not from the moved-from parameter, so options_ must stay
// declared before headless_ in the class.
DesktopHost::DesktopHost(HostOptions options) : options_(std::move(options)), headless_(runsHeadless(options_)) {}

// Also runs after a start() that failed half way, so shutDown() has to cope with members that were
// not created.
DesktopHost::~DesktopHost() { shutDown(); }

// Autoplay is tested first, so it uses its own loop with or without a window. Its result becomes
// the exit code; the other two loops end with 0, and a failed start gives 1.
int DesktopHost::run() {
  if (!start()) return 1;
  int code = 0;
  if (autoplay_) code = autoplay_->run([this] { return autoplayFrame(); });
  else if (headless_) runHeadless();
  else runWindowed();
  if (options_.stats) std::printf("%s", statistics_.summary().c_str());
  return code;
}

bool DesktopHost::start() {
  // The hint must be set before SDL_Init, which is when SDL chooses its video driver.
  if (headless_) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  engine::Runtime::Start runtime = runtimeStart(options_, headless_);
  if (options_.autoplayDays > 0) {
    autoplay_ = std::make_unique<Autoplay>(options_.autoplayDays, options_.seed);
    // Replaces the start time chosen by runtimeStart() and turns on virtual time in a window too,
    // so a run's clock begins at a moment derived from its seed.
    runtime.virtualTimeFrom = Autoplay::startMicroseconds(options_.seed);
    engine::ParticleEmitter::seed(options_.seed);
  }
  engine::Runtime::start(runtime);
  engine::DrawCallTrace::startIfAsked();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    MB_LOGE(kTag, "SDL does not start: %s", SDL_GetError());
    return false;
  }
  if (!openWindow()) return false;
  launchApplication();
  return true;
}

bool DesktopHost::openWindow() {
  engine::GLContextOptions window;
  // Headless frames go to their own frame buffer: the hidden window's surface is never drawn.
  window.width = headless_ ? 1 : options_.width;
  window.height = headless_ ? 1 : options_.height;
  window.visible = !headless_;
  window.resizable = true;
  engine::GLContext* context = engine::GLContext::open(window);
  if (!context) return false;
  director().getView()->setFrameSize(context->frameSize());
  engine::FrameBuffer* offscreen = nullptr;
  if (headless_) {
    offscreen = engine::FrameBuffer::create(options_.width, options_.height);
    if (!offscreen) return false;
    // Replaces the size taken from the 1 x 1 hidden window with that of the off-screen picture, so
    // layout and touches use the requested size.
    director().getView()->setFrameSize({float(options_.width), float(options_.height)});
  }
  // In a window offscreen is still null here; only headless runs pass a frame buffer.
  frameRenderer_ = std::make_unique<HostFrameRenderer>(offscreen);
  director().setFrameRenderer(frameRenderer_.get());
  input_ = std::make_unique<DesktopInput>(context->window());
  return true;
}

void DesktopHost::launchApplication() {
  bridge_ = std::make_unique<DesktopShellBridge>(DesktopShellBridge::defaultFolders(), DesktopOpener(!headless_));
  if (!headless_) bridge_->setLeaveQuestion(askToLeaveInTheGame);
  // Keeps a reference to *bridge_, so bridge_ must outlive it.
  gatedBridge_ = std::make_unique<GatedShellBridge>(*bridge_);
  ShellBridge::install(gatedBridge_.get());
  // The page is not opened here: drawFrame() tries after each main loop until openPreview()
  // reports success.
  shellPagePending_ = !options_.shellPage.empty();
  MB_LOGI(kTag, "resources: %s", options_.resources.c_str());
  if (!options_.demo) application_ = engine::Application::createRegistered();
  // Reached both with the demo option, which skips the registered application, and when no
  // application was registered.
  if (!application_) {
    MB_LOGI(kTag, options_.demo ? "running the engine demo" : "no game application registered: running the engine demo");
    application_ = std::make_unique<DemoApplication>();
  }
  // The scene and options are set before applicationDidFinishLaunching(), so they are in place
  // while the application launches.
  application_->setLaunchScene(options_.scene);
  if (options_.story > 0) application_->setLaunchOption("story", std::to_string(options_.story));
  application_->setLaunchOption("mode", options_.mode);
  if (!application_->applicationDidFinishLaunching()) MB_LOGW(kTag, "the application did not launch");
  // The splash (no scene named) is covered by the launch picture until the game hands over.
  bridge_->setOnSplashDone([this] { launchPicture_.remove(); });
  // Comes after the launch call because it covers the scene that the application has by then
  // handed to the director.
  if (options_.scene.empty() && !options_.demo) launchPicture_.cover(director().getNextScene());
}

// Draws one frame and measures it; the calling loop sets the clock beforehand and does any capture
// saving and presenting afterwards. The capture has to be requested before mainLoop(), and the
// renderer's counts read after it, for both to belong to this frame.
void DesktopHost::drawFrame() {
  const WallClock::time_point start = WallClock::now();
  if (captureOnNextFrame_) frameRenderer_->requestCapture();
  director().mainLoop();
  if (shellPagePending_) shellPagePending_ = !gatedBridge_->openPreview(options_.shellPage);
  if (headless_) engine::GLContext::current()->finish();  // as a display's swap would: the frame's cost is in its own figures
  const engine::FrameStats& counts = engine::Renderer::instance().lastFrameStats();
  const FrameFigures figures{counts.drawCalls, counts.quads, millisecondsSince(start)};
  lastFigures_ = figures;
  if (options_.stats) statistics_.add(figures);  // a long run keeps no figures it will not print
  // The overlay is updated after the frame was drawn, so the figures on screen are those of the
  // frame before.
  if (overlayShown_ && overlay_) overlay_->show(figures);
}

void DesktopHost::runWindowed() {
  auto next = WallClock::now();
  while (pumpEvents() && !director().hasEnded()) {
    if (inBackground_) {
      // Nothing is drawn in the background. With a null event pointer SDL leaves the event in the
      // queue, so pumpEvents() still sees it; the 100 ms limit lets the loop check again whether
      // the director has ended.
      SDL_WaitEventTimeout(nullptr, 100);
      continue;
    }
    drawFrame();
    if (captureOnNextFrame_) {
      captureOnNextFrame_ = false;
      // The time in the name keeps one F12 picture from overwriting the last.
      saveCapture(screenshotPath("-" + std::to_string(engine::Clock::nowMilliseconds())));
    }
    presentAndWait(next);
  }
}

// Keeps a steady pace by moving a deadline on by one interval per frame instead of sleeping a
// fixed time, so drawing time is absorbed. At 1/60 s, a frame that takes 6 ms is followed by a
// sleep of about 10.7 ms. After a 40 ms frame the deadline is already past, so it is reset to now
// and the following frames are not rushed.
void DesktopHost::presentAndWait(WallClock::time_point& next) {
  engine::GLContext::current()->swapBuffers();
  const auto interval = std::chrono::duration<double>(director().getAnimationInterval());  // may change
  next += std::chrono::duration_cast<WallClock::duration>(interval);
  if (next < WallClock::now()) next = WallClock::now();  // late: do not try to catch up
  std::this_thread::sleep_until(next);
}

// One frame of the robot child's play: 1/60 s of virtual time, drawn, and in a window shown at
// the director's pace.
std::optional<FrameFigures> DesktopHost::autoplayFrame() {
  if (!pumpEvents() || director().hasEnded()) return std::nullopt;
  // The pace starts with the first frame, so time spent launching does not count as lateness.
  if (autoplayFrames_++ == 0) autoplayPace_ = WallClock::now();
  // The target is worked out from the frame count, not by adding a rounded step. At 60 frames a
  // second frame 3 lands on 50000 µs, whereas three steps of 16667 would give 50001. The count has
  // already been raised, so the first frame is one step after the start.
  const std::int64_t at = Autoplay::startMicroseconds(options_.seed) +
                          std::llround(static_cast<double>(autoplayFrames_) * 1e6 / engine::Fingers::kFramesPerSecond);
  engine::Clock::advanceMicroseconds(at - engine::Clock::nowMicroseconds());
  drawFrame();
  if (!headless_) presentAndWait(autoplayPace_);
  return lastFigures_;
}

// Frame k runs at exactly k intervals of game time after launch.
void DesktopHost::runHeadless() {
  const double interval = director().getAnimationInterval();
  // Rounds to whole frames: 5 s at an interval of 1/60 s is 300 frames.
  const auto frames = static_cast<long>(std::lround(options_.seconds / interval));
  const std::int64_t start = engine::Clock::nowMicroseconds();
  for (long k = 1; k <= frames && pumpEvents() && !director().hasEnded(); ++k) {
    const double seconds = static_cast<double>(k) * interval;
    const double previous = static_cast<double>(k - 1) * interval;
    // True when this frame reaches or passes a multiple of two seconds that the previous one had
    // not: from 1.98 s to 2.0 s the quotient's floor goes from 0 to 1.
    const bool milestone = std::floor(seconds / kScreenshotEverySeconds) > std::floor(previous / kScreenshotEverySeconds);
    captureOnNextFrame_ = k == frames || milestone;
    if (engine::DrawCallTrace* trace = engine::DrawCallTrace::active(); trace && k == frames) trace->listNextFrame();
    // Advances by the distance to the absolute target, so rounding errors do not add up over a
    // long run.
    engine::Clock::advanceMicroseconds(start + std::llround(seconds * 1e6) - engine::Clock::nowMicroseconds());
    drawFrame();
    if (!captureOnNextFrame_) continue;
    const auto mark = static_cast<long>(std::lround(seconds));
    // The last frame takes the plain file name even if it is also a milestone; the others get a
    // suffix such as "-4s".
    saveCapture(k == frames ? screenshotPath("") : screenshotPath("-" + std::to_string(mark) + "s"));
  }
  captureOnNextFrame_ = false;
}

// Drains the queue before each frame. Touch and mouse events go to input_ first and stop there; a
// quit event ends the pumping at once and leaves the rest unread.
bool DesktopHost::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) return false;
    if (input_->handle(event)) continue;
    // Repeats are dropped, so holding F11 or F3 toggles only once.
    if (event.type == SDL_KEYDOWN && !event.key.repeat) handleKey(event.key);
    if (event.type == SDL_WINDOWEVENT) handleWindowEvent(event.window);
  }
  return true;
}

void DesktopHost::handleKey(const SDL_KeyboardEvent& key) {
  switch (key.keysym.sym) {
    case SDLK_ESCAPE:
      // Escape closes an open card of the shell first; only when there is none does the game
      // receive it as its back key.
      if (!gatedBridge_->closeTopCard()) director().keyBackClicked();
      break;
    case SDLK_F1: director().keyMenuClicked(); break;
    case SDLK_F3:
      overlayShown_ = !overlayShown_;
      // Created at the first F3 and then kept; hiding only takes its node away from the renderer.
      if (overlayShown_ && !overlay_) overlay_ = std::make_unique<StatsOverlay>();
      frameRenderer_->setOverlay(overlayShown_ ? overlay_->node() : nullptr);
      break;
    case SDLK_F4:
      if (engine::DrawCallTrace* trace = engine::DrawCallTrace::active()) trace->listNextFrame();
      break;
    case SDLK_F11: toggleFullScreen(); break;
    case SDLK_F12: captureOnNextFrame_ = true; break;
    default: break;
  }
}

void DesktopHost::handleWindowEvent(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: updateFrameSize(); break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_FOCUS_LOST: enterBackground(); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED: enterForeground(); break;
    default: break;
  }
}

void DesktopHost::enterBackground() {
  // Minimising can bring both a minimised and a focus-lost event, and the flag lets the
  // application hear of it once. Headless runs have no user to return to them, so they do not
  // pause.
  if (inBackground_ || headless_) return;
  inBackground_ = true;
  // Touches are cancelled before the application is told, as their releases may go to another
  // window.
  input_->cancelAll();
  application_->applicationDidEnterBackground();
}

void DesktopHost::enterForeground() {
  if (!inBackground_) return;
  inBackground_ = false;
  application_->applicationWillEnterForeground();
}

void DesktopHost::toggleFullScreen() {
  SDL_Window* window = engine::GLContext::current()->window();
  // SDL's desktop full-screen flag includes the plain full-screen bit, so either kind counts as
  // full.
  const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  updateFrameSize();
}

void DesktopHost::updateFrameSize() {
  if (headless_) return;  // the off-screen picture keeps the size it was made with
  director().getView()->setFrameSize(engine::GLContext::current()->frameSize());
}

// Inserts the suffix between stem and extension: "out/shot.png" with "-4s" gives
// "out/shot-4s.png", and an empty suffix keeps the name.
std::string DesktopHost::screenshotPath(const std::string& suffix) const {
  const std::filesystem::path final = options_.screenshot.empty()
                                          ? std::filesystem::path(MIBBO_DEFAULT_SCREENSHOTS) / "mibbo.png"
                                          : std::filesystem::path(options_.screenshot);
  std::filesystem::path path = final;
  path.replace_filename(final.stem().string() + suffix + final.extension().string());
  return path.string();
}

bool DesktopHost::saveCapture(const std::string& path) {
  std::optional<engine::Image> picture = frameRenderer_->takeCapture();
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A folder that cannot be created is not reported here; the save that follows then fails and
  // prints the message.
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  if (!picture || !picture->saveToFile(path)) {
    std::fprintf(stderr, "mibbo: could not write the screenshot %s\n", path.c_str());
    return false;
  }
  std::printf("mibbo: screenshot written to %s\n", path.c_str());
  std::fflush(stdout);
  return true;
}

// The application first (its release frees the game's singletons), then the host's own objects,
// whose GL objects go while the context lives, then every engine service in the runtime's order.
void DesktopHost::shutDown() {
  application_.reset();
  // The installed pointer is withdrawn before its object goes, and the gated bridge goes before
  // the bridge it refers to.
  ShellBridge::install(nullptr);
  gatedBridge_.reset();
  bridge_.reset();
  // The renderer lets go of the overlay's node before the overlay is destroyed.
  if (frameRenderer_) frameRenderer_->setOverlay(nullptr);
  overlay_.reset();
  // Uses existingInstance() and checks for null, because a failed start may leave no director to
  // detach from.
  if (engine::Director* running = engine::Director::existingInstance()) running->setFrameRenderer(nullptr);
  frameRenderer_.reset();
  engine::Runtime::shutDown();
  input_.reset();
  SDL_Quit();
}

}  // namespace mibbo::desktop
