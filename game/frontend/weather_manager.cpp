// Day and night looks of the station, and the cycle between them.
#include "game/frontend/weather_manager.h"

#include "engine/render/render_settings.h"
#include "engine/store/prefs.h"
#include "game/core/pref_constaint.h"

// Sets the sky, ambient light, fog and lamps through the shared RenderSettings. Start applies one
// fixed look from the stored mode, where 0 is day and any other value night. ChangeWeather starts
// an endless coroutine that moves between day and night by way of a twilight step, going by the
// weather field and not the stored mode.
GS_METHODS(WeatherManager, {"ChangeWeather", &WeatherManager::ChangeWeather})

namespace {
// An empty list gives null, which the callers take as "keep the present sky".
std::shared_ptr<engine::Material> pick(const WeatherManager::SkyList& list) {
  if (list.empty()) return nullptr;
  return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}
}  // namespace

void WeatherManager::Start() {
  using engine::RenderSettings;
  if (engine::Prefs::GetInt(PrefConstaint::WeatherSelect) == 0) {
    if (DirectionlLight) DirectionlLight->transform().setEulerAngles(kDaySunEuler);
    // The day uses one fixed entry, so the list must be longer than that index; if it is not, the
    // error is logged and light, fog and lamps are still set.
    if (static_cast<int>(DaySkyBox.size()) > kDaySky)
      RenderSettings::setSkybox(DaySkyBox[kDaySky]);
    else
      engine::Log::Error("WeatherManager: the day needs three sky materials");
    RenderSettings::setAmbientLight(kDayAmbient);
    RenderSettings::setFog(true);
    RenderSettings::setLampsOn(false);
  } else {
    // Every mode but the first is night; the sun is left as the scene placed it.
    if (!NightSkyBox.empty())
      RenderSettings::setSkybox(NightSkyBox[0]);
    else
      engine::Log::Error("WeatherManager: the night needs a sky material");
    RenderSettings::setAmbientLight(kNightAmbient);
    RenderSettings::setFog(false);
    RenderSettings::setLampsOn(true);
  }
}

void WeatherManager::ChangeWeather() { StartCoroutine(weatherCycle()); }

engine::Routine WeatherManager::weatherCycle() {
  using engine::RenderSettings;
  for (;;) {
    // The same wait comes before sunset and before morning, so day and night hold equally long.
    co_await engine::wait(kCycleDaySeconds);
    // Decided once per round and kept across the second wait, so both steps agree on the
    // direction. The weather field changes only when the round is complete.
    bool nightNext = weather == 0;
    int dayPick = 0;
    if (nightNext) {
      if (auto sky = pick(Sunset)) RenderSettings::setSkybox(sky);
      RenderSettings::setFog(false);
    } else {
      dayPick = engine::Random::Range(0, static_cast<int>(DaySkyBox.size()));
      if (!DaySkyBox.empty()) RenderSettings::setSkybox(DaySkyBox[static_cast<size_t>(dayPick)]);
      // Fog belongs to the kDaySky entry alone; the other morning skies are shown clear.
      RenderSettings::setFog(dayPick == kDaySky);
    }
    RenderSettings::setAmbientLight(kDayAmbient);
    // The lamps come on at sunset and go out with the morning sky.
    RenderSettings::setLampsOn(nightNext);

    co_await engine::wait(kCycleTwilightSeconds);
    if (nightNext) {
      // Replaces the sunset sky and dims the light; the lamps are already on from the step before.
      if (auto sky = pick(NightSkyBox)) RenderSettings::setSkybox(sky);
      RenderSettings::setAmbientLight(kNightAmbient);
      RenderSettings::setFog(false);
      weather = 1;
    } else {
      if (auto sky = pick(DaySkyBox)) RenderSettings::setSkybox(sky);
      RenderSettings::setAmbientLight(kDayAmbient);
      RenderSettings::setFog(dayPick == kDaySky);
      weather = 0;
    }
  }
}
