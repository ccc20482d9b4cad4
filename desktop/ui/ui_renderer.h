// Draws the UI model on the desktop: every enabled canvas of the current runtime, through
// Dear ImGui's draw lists, into the current OpenGL context. The window and the context
// belong to the window loop; call draw() after the 3D scene, before the swap.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/math.h"

struct SDL_Window;
union SDL_Event;

namespace desktop {

class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Needs the GL 3.3 context current. False (and an error line) if the backend cannot start.
  bool init(SDL_Window* window, void* glContext);
  void processEvent(const SDL_Event& event);
  // Lays the canvases out in engine::Screen's pixels and scales them to the drawable.
  void draw(int drawableWidth, int drawableHeight);
  // With the context still current.
  void shutdown();

  // World-space canvases are drawn only once the 3D side says where a world point lands on
  // the screen (pixels from the top-left; false when it is behind the camera).
  using Projector = std::function<bool(engine::Vec3 world, engine::Vec2& screen)>;
  void setWorldProjector(Projector projector);

  // The fonts came from the system's DejaVu files (false: ImGui's built-in font).
  bool hasTrueTypeFonts() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace desktop
