// The null backend: at the end of every frame it gathers what a window would draw and keeps
// it, so headless tests can ask what is visible, through which camera, in which colours.
#pragma once

#include <cstdint>

#include "engine/core/runtime.h"
#include "engine/render/render_frame.h"

namespace engine {

class RenderStats : public System {
 public:
  explicit RenderStats(Runtime&) {}

  void endFrame() override;

  // The view size frames are gathered for (the default is 1280 x 720).
  void setViewSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  std::int64_t frames() const { return frames_; }
  const RenderFrame& lastFrame() const { return frame_; }
  int visibleRenderers() const { return frame_.visibleRenderers; }
  Camera* lastCamera() const { return frame_.camera.camera.get(); }

 private:
  RenderFrame frame_;
  std::int64_t frames_ = 0;
  int width_ = 1280;
  int height_ = 720;
};

}  // namespace engine
