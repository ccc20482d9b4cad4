// Scene-wide look: the sky material, ambient light and fog (reset when a scene unloads), and
// the quality level (kept for the whole run). Read and written through the current runtime.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/material.h"

namespace engine {

enum class FogMode : std::uint8_t { Linear, Exponential, ExponentialSquared };

class RenderSettings {
 public:
  // Null restores the default sky. The sky reads kSkyTopProperty, kSkyHorizonProperty and
  // kSkyBottomProperty of the material (see Material::Sky).
  static void setSkybox(std::shared_ptr<Material> sky);
  static const std::shared_ptr<Material>& skybox();
  static void setAmbientLight(Color c);
  static Color ambientLight();
  static void setFog(bool on);
  static bool fog();
  static void setFogColor(Color c);
  static Color fogColor();
  static void setFogMode(FogMode m);
  static FogMode fogMode();
  static void setFogDensity(float d);  // exponential modes
  static float fogDensity();
  static void setFogStartDistance(float d);  // linear mode
  static float fogStartDistance();
  static void setFogEndDistance(float d);
  static float fogEndDistance();
  // Lamps (point and spot lights) and the glow of materials that glow with them: on at night.
  static void setLampsOn(bool on);
  static bool lampsOn();
  // Back to the defaults (as after a scene load).
  static void reset();
};

class QualitySettings {
 public:
  static constexpr int kLevelCount = 6;
  // 0 (lowest) to 5; values outside are clamped with a warning.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  static int GetQualityLevel();
  static std::string_view levelName(int level);

  // What the level buys.
  static int antiAliasing();         // multisample count, 0 = none
  static float drawDistanceScale();  // fraction of a camera's far plane that is drawn
  static int meshSegments();         // round meshes' segments around
  static int shadowResolution();     // the sun's shadow map size in texels, 0 = no shadows
  static bool linearLighting();      // light added up in linear colour, shown gamma-encoded
  static int lampLimit();            // lamps lit at once, the nearest to the camera
  static int lampShadowCount();      // of those, the spots nearest the camera that cast shadows
  static int lampShadowResolution(); // each one's shadow map size in texels, 0 = none
};

}  // namespace engine
