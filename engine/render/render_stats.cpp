// The null backend's frame record.
#include "engine/render/render_stats.h"

namespace engine {

void RenderStats::endFrame() {
  buildRenderFrame(frame_, width_, height_);
  ++frames_;
}

}  // namespace engine
