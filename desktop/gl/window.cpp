// SDL window and GL context set-up.
#include "desktop/gl/window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "desktop/gl/driver_scope.h"
#include "desktop/gl/gl.h"
#include "desktop/sdl/sdl_libs.h"

namespace desktop {

// Holds SDL's video subsystem, one window and its GL context as a unit. open() first closes
// whatever was open, then loads SDL, settles on a video driver and creates the window and the
// context in that order. Once the subsystem is up, failures go through close(), which undoes just
// the steps that were reached, in reverse.
Window::~Window() { close(); }

bool Window::open(const WindowOptions& options, std::string& error) {
  close();
  // Must pass before any SDL call, since an entry point that cannot resolve aborts the program.
  // The close() above is exempt: on a window never opened its guards skip every SDL call.
  if (!sdl::LoadSdl(error)) return false;
  DriverScope driver;
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    // A variable set to the empty string counts as not set.
    return v && *v;
  };
  // An explicit SDL_VIDEODRIVER skips both refusals below, even when it names the off-screen
  // driver.
  bool asked = set("SDL_VIDEODRIVER");
  if (!asked && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
    if (!options.allowOffscreen) {
      error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
      return false;
    }
    // Go straight to the off-screen driver rather than probing for displays that are not there.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return false;
  }
  // SDL counts subsystem starts, so from here each failure has to reach close() for the matching
  // quit.
  ownsVideo_ = true;
  const char* drv = SDL_GetCurrentVideoDriver();
  bool offscreen = drv && (std::strcmp(drv, "offscreen") == 0 || std::strcmp(drv, "dummy") == 0);
  if (offscreen && !asked && !options.allowOffscreen) {
    error = "no display to open a window on (only SDL's off-screen driver is available)";
    close();
    return false;
  }
  // Attributes apply to windows created afterwards, so they come before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    close();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
    close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // Needs the context current. A non-zero result means the driver refused, and the caller then
  // paces the frames.
  vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  return true;
}

void Window::close() {
  DriverScope driver;
  // Context, then window, then subsystem: each depends on the next. Clearing the fields makes a
  // second close() harmless.
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  fullscreen_ = false;
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  ownsVideo_ = false;
}

void Window::drawableSize(int& width, int& height) const {
  width = height = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

void Window::toggleFullscreen() {
  if (!window_) return;
  DriverScope driver;
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::swap() {
  DriverScope driver;
  if (window_) SDL_GL_SwapWindow(window_);
}

const char* Window::driver() const {
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "";
}

}  // namespace desktop
