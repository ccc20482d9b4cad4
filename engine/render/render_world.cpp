// Registries of enabled render components, render settings and the quality level.
#include "engine/render/render_world.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

// Keeps the lists of enabled cameras, lights and renderers, and answers the static settings calls
// from the current runtime's RenderWorld. Components enter a list in OnEnable and leave it in
// OnDisable; the lists hold raw pointers, so they rely on that pairing. RenderSettings works on
// the settings struct, which goes back to its defaults when a scene unloads, while the quality
// level lies outside it and survives. The QualitySettings getters use that level as an index into
// tables. The constructor must make the default sky before resetSettings, which copies it.
RenderWorld::RenderWorld(Runtime&) {
  defaultSky_ = Material::Sky("Default-Skybox", Color{0.30f, 0.52f, 0.86f, 1}, Color{0.78f, 0.86f, 0.94f, 1},
                              Color{0.36f, 0.34f, 0.31f, 1});
  resetSettings();
}

RenderWorld& RenderWorld::get() { return Runtime::current().service<RenderWorld>(); }

// Looks without creating, unlike get(), so a component disabled during teardown neither brings a
// RenderWorld into being nor asks for a runtime that is gone.
RenderWorld* RenderWorld::find() {
  return Runtime::exists() ? Runtime::current().findService<RenderWorld>() : nullptr;
}

void RenderWorld::resetSettings() {
  // The fresh struct has a null skybox, so the default sky has to go in after it, not before.
  settings = Settings{};
  settings.skybox = defaultSky_;
}

void RenderWorld::setViewSize(int width, int height) {
  // At least one pixel each way: a 0 x 0 view is kept as 1 x 1, so width over height never divides
  // by zero.
  viewWidth_ = std::max(1, width);
  viewHeight_ = std::max(1, height);
}

template <class T>
void RenderWorld::add(std::vector<T*>& list, T* item) {
  // Adding an item twice leaves one entry, so a single remove is enough to take it out.
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <class T>
void RenderWorld::remove(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  // Erasing shifts the later items down instead of moving the last one into the gap, which keeps
  // the list in the order of enabling.
  if (it != list.end()) list.erase(it);
}

// --- Registration from the components ---------------------------------------------------

void Camera::OnEnable() { RenderWorld::add(RenderWorld::get().cameras_, this); }
void Camera::OnDisable() {
  if (RenderWorld* w = RenderWorld::find()) RenderWorld::remove(w->cameras_, this);
}
void Light::OnEnable() { RenderWorld::add(RenderWorld::get().lights_, this); }
void Light::OnDisable() {
  if (RenderWorld* w = RenderWorld::find()) RenderWorld::remove(w->lights_, this);
}
void MeshRenderer::OnEnable() { RenderWorld::add(RenderWorld::get().meshes_, this); }
void MeshRenderer::OnDisable() {
  if (RenderWorld* w = RenderWorld::find()) RenderWorld::remove(w->meshes_, this);
}
void LineRenderer::OnEnable() { RenderWorld::add(RenderWorld::get().lines_, this); }
void LineRenderer::OnDisable() {
  if (RenderWorld* w = RenderWorld::find()) RenderWorld::remove(w->lines_, this);
}

// --- RenderSettings ---------------------------------------------------------------------

void RenderSettings::setSkybox(std::shared_ptr<Material> sky) {
  RenderWorld& w = RenderWorld::get();
  // Null picks the default sky, which is shared and stays in place for the next reset; only the
  // caller's own pointer is moved from.
  w.settings.skybox = sky ? std::move(sky) : w.defaultSkybox();
}
// The reference points into the current RenderWorld's settings, so a later setSkybox or reset
// changes what it shows. Copy the pointer to hold on to a sky.
const std::shared_ptr<Material>& RenderSettings::skybox() { return RenderWorld::get().settings.skybox; }
void RenderSettings::setAmbientLight(Color c) { RenderWorld::get().settings.ambientLight = c; }
Color RenderSettings::ambientLight() { return RenderWorld::get().settings.ambientLight; }
void RenderSettings::setFog(bool on) { RenderWorld::get().settings.fog = on; }
bool RenderSettings::fog() { return RenderWorld::get().settings.fog; }
void RenderSettings::setFogColor(Color c) { RenderWorld::get().settings.fogColor = c; }
Color RenderSettings::fogColor() { return RenderWorld::get().settings.fogColor; }
void RenderSettings::setFogMode(FogMode m) { RenderWorld::get().settings.fogMode = m; }
FogMode RenderSettings::fogMode() { return RenderWorld::get().settings.fogMode; }
void RenderSettings::setFogDensity(float d) { RenderWorld::get().settings.fogDensity = std::max(0.0f, d); }
float RenderSettings::fogDensity() { return RenderWorld::get().settings.fogDensity; }
void RenderSettings::setFogStartDistance(float d) { RenderWorld::get().settings.fogStart = d; }
float RenderSettings::fogStartDistance() { return RenderWorld::get().settings.fogStart; }
void RenderSettings::setFogEndDistance(float d) { RenderWorld::get().settings.fogEnd = d; }
float RenderSettings::fogEndDistance() { return RenderWorld::get().settings.fogEnd; }
void RenderSettings::setLampsOn(bool on) { RenderWorld::get().settings.lampsOn = on; }
bool RenderSettings::lampsOn() { return RenderWorld::get().settings.lampsOn; }
void RenderSettings::reset() { RenderWorld::get().resetSettings(); }

// --- QualitySettings --------------------------------------------------------------------

namespace {
// These tables have one entry per level and are indexed without a check. At the starting level, 2,
// they give 2 samples, 0.7 of the far plane, 16 segments, a 1024 texel sun shadow map, 4 lamps and
// no lamp shadows.
constexpr std::string_view kLevelNames[QualitySettings::kLevelCount] = {"Very Low", "Low",       "Medium",
                                                                        "High",     "Very High", "Ultra"};
constexpr int kSamples[QualitySettings::kLevelCount] = {0, 0, 2, 4, 4, 8};
// With a far plane of 1000, level 0 draws to 400 and levels 4 and 5 to the full 1000.
constexpr float kDrawDistance[QualitySettings::kLevelCount] = {0.4f, 0.55f, 0.7f, 0.85f, 1.0f, 1.0f};
constexpr int kSegments[QualitySettings::kLevelCount] = {10, 12, 16, 24, 32, 32};
constexpr int kShadowTexels[QualitySettings::kLevelCount] = {0, 0, 1024, 2048, 2048, 4096};
constexpr int kLamps[QualitySettings::kLevelCount] = {0, 2, 4, 6, 8, 8};
// Keep this in step with its neighbours: the shadowed spots are taken from the lit lamps, so a
// count stays within kLamps (2 of 6 at level 3), and it is 0 exactly where the texel size is 0.
constexpr int kLampShadows[QualitySettings::kLevelCount] = {0, 0, 0, 2, 4, 4};
constexpr int kLampShadowTexels[QualitySettings::kLevelCount] = {0, 0, 0, 512, 1024, 1024};
}  // namespace

// The unnamed flag has no effect: the new level is stored at once whatever the caller passes.
void QualitySettings::SetQualityLevel(int level, bool) {
  if (level < 0 || level >= kLevelCount) {
    Log::Warning("QualitySettings: level " + std::to_string(level) + " is out of range 0.." +
                 std::to_string(kLevelCount - 1) + "; clamped");
    // 7 becomes 5 and -1 becomes 0. The getters' table lookups depend on this to stay in bounds.
    level = std::clamp(level, 0, kLevelCount - 1);
  }
  RenderWorld::get().qualityLevel = level;
}
int QualitySettings::GetQualityLevel() { return RenderWorld::get().qualityLevel; }
std::string_view QualitySettings::levelName(int level) {
  // Does not clamp as the setter does: a level outside the range gives an empty view and no
  // warning.
  return level >= 0 && level < kLevelCount ? kLevelNames[level] : std::string_view{};
}
int QualitySettings::antiAliasing() { return kSamples[GetQualityLevel()]; }
float QualitySettings::drawDistanceScale() { return kDrawDistance[GetQualityLevel()]; }
int QualitySettings::meshSegments() { return kSegments[GetQualityLevel()]; }
int QualitySettings::shadowResolution() { return kShadowTexels[GetQualityLevel()]; }
// Starts at level 2, where multisampling and sun shadows also begin in the tables.
bool QualitySettings::linearLighting() { return GetQualityLevel() >= 2; }
int QualitySettings::lampLimit() { return kLamps[GetQualityLevel()]; }
int QualitySettings::lampShadowCount() { return kLampShadows[GetQualityLevel()]; }
int QualitySettings::lampShadowResolution() { return kLampShadowTexels[GetQualityLevel()]; }

}  // namespace engine
