// The game window: SDL2 with an OpenGL 3.3 core context, resizable, with a fullscreen toggle.
#pragma once

#include <string>

struct SDL_Window;

namespace desktop {

struct WindowOptions {
  std::string title = "Gas Station";
  int width = 1280;
  int height = 720;
  bool resizable = true;
  // Without a display SDL falls back to an off-screen driver. That is fine for a screenshot
  // but useless to play, so it is refused unless allowed here.
  bool allowOffscreen = false;
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False with `error` set (one line) when no window or no GL 3.3 context can be had.
  bool open(const WindowOptions& options, std::string& error);
  void close();
  bool isOpen() const { return window_ != nullptr; }

  SDL_Window* sdl() const { return window_; }
  void* glContext() const { return context_; }
  void drawableSize(int& width, int& height) const;
  void toggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  // True when swaps wait for the display; otherwise the caller paces its frames.
  bool vsync() const { return vsync_; }
  void swap();
  // The SDL video driver in use ("x11", "wayland", "offscreen", ...).
  const char* driver() const;

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  bool vsync_ = false;
  bool ownsVideo_ = false;
};

}  // namespace desktop
