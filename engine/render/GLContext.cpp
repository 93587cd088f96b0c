/*
 * Opens one SDL window with a GL ES 2 context and keeps it in a function-local static that open,
 * current and close share. open builds a GLContext, runs init on it and stores it only when init
 * succeeds, so current gives either a fully opened context or null. Buffer swaps, the frame size
 * and makeCurrent then work on the stored window and context until close destroys them.
 */
#include "engine/render/GLContext.h"

#include <SDL2/SDL.h>

#include "engine/base/Log.h"
#include "engine/render/GL.h"

namespace engine {
namespace {

constexpr const char* kTag = "GLContext";
std::unique_ptr<GLContext>& instance() {
  static std::unique_ptr<GLContext> context;
  return context;
}

// SDL reads these attributes when it creates the window and the context, so init calls this before
// SDL_CreateWindow.
void requestES2Attributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  // 2D drawing with the scissor for clipping: a depth or stencil buffer would only take memory.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

GLContext* GLContext::open(const GLContextOptions& options) {
  if (instance()) return instance().get();
  std::unique_ptr<GLContext> context(new GLContext());
  // On failure the local unique_ptr destroys the half-built object, and the destructor frees
  // whatever init had got so far.
  if (!context->init(options)) return nullptr;
  instance() = std::move(context);
  return instance().get();
}

GLContext* GLContext::current() { return instance().get(); }

void GLContext::close() { instance().reset(); }

bool GLContext::init(const GLContextOptions& options) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      MB_LOGE(kTag, "SDL video: %s", SDL_GetError());
      return false;
    }
    // Set only when this object started the video subsystem, so the destructor leaves running one
    // that other code had started before.
    ownsVideoSubsystem_ = true;
  }
  requestES2Attributes();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (!window_) {
    MB_LOGE(kTag, "window: %s", SDL_GetError());
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    MB_LOGE(kTag, "GL ES 2 context: %s", SDL_GetError());
    return false;
  }
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  // glGetString needs a current context; SDL_GL_CreateContext has just made this one current.
  MB_LOGI(kTag, "%s on %s", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
          reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

// Frees in the reverse order of init: the context goes before its window, and the window before
// the video subsystem. Each step is tested because init may have stopped early.
GLContext::~GLContext() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideoSubsystem_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Size GLContext::frameSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void GLContext::swapBuffers() { SDL_GL_SwapWindow(window_); }

void GLContext::finish() { glFinish(); }

void GLContext::makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

}  // namespace engine
