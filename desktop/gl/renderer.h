// The forward renderer: draws an engine::RenderFrame (sun shadow map, sky, lit meshes, line
// ribbons, transparent meshes) into the current GL context's default framebuffer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/render_frame.h"
#include "engine/render/texture.h"

namespace desktop {

class GlRenderer {
 public:
  GlRenderer() = default;
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Needs a current OpenGL 3.3 core context; false with `error` set otherwise.
  bool init(std::string& error);
  void shutdown();

  // Draws into framebuffer 0 at frame.width x frame.height, leaving it bound for the UI.
  void render(const engine::RenderFrame& frame);
  // Only clears (the empty frame of the benchmark).
  void clear(int width, int height, engine::Color color);

  struct Counters {
    int drawCalls = 0;
    int textureUploads = 0;
    int samples = 0;  // multisampling used for the last frame
    int shadowTexels = 0;  // the sun's shadow map size used for the last frame, 0 = none
    int lamps = 0;
    int lampShadows = 0;  // spots that cast shadows in the last frame
  };
  const Counters& counters() const { return counters_; }

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
  };
  struct GpuTexture {
    std::weak_ptr<const engine::Texture> source;
    unsigned id = 0;
    std::uint64_t version = 0;
  };
  struct LitUniforms {
    int model, normalMatrix, viewProjection, uvTransform, color, emission, useTexture, texture, unlit;
    int sunDirection, sunColor, ambient, fogMode, fogColor, fogParams, cameraPosition;
    int paintOn, paintSpace, paintBoxMin, paintBoxMax, paintFaces, paintMask, paintUseTexture, paintTexture,
        paintTint, paintChannels;
    int linear, shadowOn, shadowMatrix, shadowMap, shadowTexel, lampCount, lampPosition, lampDirection, lampColor;
    int lampShadowCount, lampShadowMatrix, lampShadowMap, lampShadowTexel;
    int skyShadeCount, skyShadeA, skyShadeB;
  };
  struct DepthUniforms {
    int model, lightViewProjection;
  };
  struct SkyUniforms {
    int inverseViewProjection, top, horizon, bottom, sunDirection, sunColor;
  };

  struct MeshSet {
    int segments = 0;
    GpuMesh byKind[6]{};
  };
  // The primitives at the quality level's roundness, built on first use.
  const MeshSet& meshesFor(int segments);
  void ensureTarget(int width, int height, int samples);
  void releaseTarget();
  void drawSky(const engine::RenderFrame& frame);
  // Renders the sun's depth from above the part of the station around the camera; false
  // (and no shadows this frame) when the level has none or the target cannot be made.
  bool drawShadowMap(const engine::RenderFrame& frame, const MeshSet& meshes, int texels);
  // The frame's shadow casters into the bound depth target, those `keep` passes.
  void drawCasters(const engine::RenderFrame& frame, const MeshSet& meshes,
                   const std::function<bool(const engine::DrawItem&)>& keep);
  bool ensureShadowTarget(int texels);
  void releaseShadowTarget();
  // Renders the depth seen by each spot that casts a shadow into its tile of the atlas; the
  // number of spots drawn (0 when the level has none or the target cannot be made).
  int drawLampShadows(const engine::RenderFrame& frame, const MeshSet& meshes, int tileTexels);
  bool ensureLampShadowTarget(int tileTexels);
  void releaseLampShadowTarget();
  void setLamps(const engine::RenderFrame& frame, bool linear);
  void setSkyShades(const engine::RenderFrame& frame);
  void setFrameUniforms(const engine::RenderFrame& frame, bool linear, bool shadowed);
  void setMaterial(const engine::Material* material);
  void setPaintLayer(const engine::PaintLayer* layer);
  void drawOpaque(const engine::RenderFrame& frame, const MeshSet& meshes);
  void drawItems(const std::vector<const engine::DrawItem*>& items, const MeshSet& meshes);
  void drawLines(const engine::RenderFrame& frame);
  unsigned textureFor(const std::shared_ptr<engine::Texture>& texture);
  void sweepTextures();

  bool ready_ = false;
  // The lowest level's, the richer levels', and theirs with lamp shadows (hard or soft edged).
  unsigned plainProgram_ = 0, richProgram_ = 0, lampShadowProgram_ = 0, softLampShadowProgram_ = 0, skyProgram_ = 0,
           depthProgram_ = 0, emptyVao_ = 0;
  LitUniforms plainUniforms_{}, richUniforms_{}, lampShadowUniforms_{}, softLampShadowUniforms_{};
  unsigned litProgram_ = 0;  // this frame's: one of the two above
  LitUniforms lit_{};
  DepthUniforms depth_{};
  SkyUniforms sky_{};
  std::vector<MeshSet> meshSets_;
  GpuMesh lineMesh_{};
  std::vector<float> lineVertices_;
  // This frame's drawing order, and the large planes with their distance from the eye.
  std::vector<const engine::DrawItem*> order_;
  std::vector<std::pair<float, const engine::DrawItem*>> planes_;
  unsigned whiteTexture_ = 0;
  std::unordered_map<const engine::Texture*, GpuTexture> textures_;
  // Multisampled target, resolved into framebuffer 0.
  unsigned msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  int targetWidth_ = 0, targetHeight_ = 0, targetSamples_ = 0;
  int maxSamples_ = 0;
  unsigned shadowFbo_ = 0, shadowDepth_ = 0;
  int shadowTexels_ = 0;
  bool lampsOn_ = false;
  engine::Mat4 shadowMatrix_;  // world to the map's [0,1] cube
  static constexpr int kLampShadowTiles = 4;  // 2 x 2, as in the lit shader
  static constexpr int kMaxLamps = 8;         // as in the lit shader
  unsigned lampShadowFbo_ = 0, lampShadowDepth_ = 0;
  int lampShadowTexels_ = 0;  // one tile's side
  engine::Mat4 lampShadowMatrix_[kLampShadowTiles];  // the shadowed lamps', in their order
  Counters counters_;
};

}  // namespace desktop
