#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"

struct SDL_Window;

namespace engine {

struct GLContextOptions {
  std::string title = "Mibbo Hospital";
  int width = 1024;   // window size in screen coordinates
  int height = 768;
  bool visible = false;  // the desktop host shows its window; tests keep it hidden
  bool resizable = false;
  bool vsync = false;
};

// The process's one window with its GL ES 2.0 context. Main thread only. The host opens it at
// launch; tests open a hidden one (SDL_VIDEODRIVER=offscreen gives Mesa's software GL).
class GLContext {
 public:
  // Opens the context, or returns the open one (options are then ignored). Null on failure,
  // with a log line.
  static GLContext* open(const GLContextOptions& options = {});
  static GLContext* current();  // null before `open`
  static void close();          // destroys the window and context; textures must be gone

  ~GLContext();
  GLContext(const GLContext&) = delete;
  GLContext& operator=(const GLContext&) = delete;

  Size frameSize() const;  // drawable size in pixels
  SDL_Window* window() const { return window_; }
  void swapBuffers();
  void finish();  // waits until the GL has carried out every command given so far
  void makeCurrent();

 private:
  GLContext() = default;
  bool init(const GLContextOptions& options);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool ownsVideoSubsystem_ = false;
};

}  // namespace engine
