// The render model's per-runtime state: every enabled camera, light and renderer (in the order
// they were enabled), the scene's render settings, the quality level, and the size of the view
// the backend draws to. Fresh for every runtime, so tests do not leak into each other.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/render_settings.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class LineRenderer;

class RenderWorld : public System {
 public:
  explicit RenderWorld(Runtime& rt);
  // The current runtime's (created on first use).
  static RenderWorld& get();
  // Null when no runtime exists or the render model was never used in it.
  static RenderWorld* find();

  struct Settings {
    std::shared_ptr<Material> skybox;
    Color ambientLight{0.45f, 0.47f, 0.52f, 1};
    bool fog = false;
    Color fogColor{0.62f, 0.66f, 0.70f, 1};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    bool lampsOn = false;
  };
  Settings settings;
  const std::shared_ptr<Material>& defaultSkybox() const { return defaultSky_; }
  void resetSettings();

  int qualityLevel = 2;

  // The backend says how big its view is; cameras use it for their aspect and screen points.
  void setViewSize(int width, int height);
  int viewWidth() const { return viewWidth_; }
  int viewHeight() const { return viewHeight_; }

  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<MeshRenderer*>& meshRenderers() const { return meshes_; }
  const std::vector<LineRenderer*>& lineRenderers() const { return lines_; }

  void sceneUnloaded() override { resetSettings(); }

 private:
  friend class Camera;
  friend class Light;
  friend class MeshRenderer;
  friend class LineRenderer;
  template <class T>
  static void add(std::vector<T*>& list, T* item);
  template <class T>
  static void remove(std::vector<T*>& list, T* item);

  std::shared_ptr<Material> defaultSky_;
  int viewWidth_ = 1280;
  int viewHeight_ = 720;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<MeshRenderer*> meshes_;
  std::vector<LineRenderer*> lines_;
};

}  // namespace engine
