// Sky materials of the station's day, night and sunset, in the desert's colours.
#include "scenes/frontend/station_weather.h"

#include "engine/core/engine.h"
#include "engine/render/material.h"

namespace scenes::frontend {

using namespace engine;

namespace {
constexpr Color kSand{0.93f, 0.86f, 0.74f, 1};
constexpr Color kGround{0.70f, 0.60f, 0.45f, 1};
}  // namespace

WeatherManager* buildStationWeather(GameObject* sun) {
  auto* weather = GameObject::Create("WeatherManager")->AddComponent<WeatherManager>();
  weather->DaySkyBox = {
      Material::Sky("DayClear", Color{0.22f, 0.47f, 0.88f, 1}, kSand, kGround),
      Material::Sky("DayDeep", Color{0.16f, 0.40f, 0.85f, 1}, Color{0.88f, 0.84f, 0.76f, 1}, kGround),
      // The one the station opens with, and the one that comes with fog: a hazy morning.
      Material::Sky("DayHazy", Color{0.36f, 0.56f, 0.84f, 1}, Color{0.95f, 0.90f, 0.80f, 1}, kGround),
  };
  weather->NightSkyBox = {
      Material::Sky("NightDeep", Color{0.01f, 0.02f, 0.07f, 1}, Color{0.07f, 0.10f, 0.22f, 1},
                    Color{0.03f, 0.03f, 0.04f, 1}),
      Material::Sky("NightBlue", Color{0.02f, 0.04f, 0.12f, 1}, Color{0.10f, 0.13f, 0.26f, 1},
                    Color{0.03f, 0.03f, 0.05f, 1}),
  };
  weather->Sunset = {
      Material::Sky("SunsetWarm", Color{0.28f, 0.22f, 0.52f, 1}, Color{0.98f, 0.56f, 0.28f, 1},
                    Color{0.30f, 0.22f, 0.18f, 1}),
      Material::Sky("SunsetPink", Color{0.34f, 0.26f, 0.58f, 1}, Color{0.96f, 0.50f, 0.48f, 1},
                    Color{0.28f, 0.20f, 0.20f, 1}),
  };
  if (sun) sun->transform().setEulerAngles(kNightSunEuler);
  weather->DirectionlLight = sun;
  return weather;
}

}  // namespace scenes::frontend
