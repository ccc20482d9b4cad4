// Sky materials of the station's day, night and sunset, and the fog of its day.
#include "scenes/frontend/station_weather.h"

#include "engine/core/engine.h"
#include "engine/render/render_settings.h"

namespace scenes::frontend {

using namespace engine;

WeatherManager* buildStationWeather(GameObject* sun) {
  auto* weather = GameObject::Create("WeatherManager")->AddComponent<WeatherManager>();
  weather->DaySkyBox = {
      Material::Sky("DayClear", Color{0.20f, 0.46f, 0.88f, 1}, Color{0.74f, 0.86f, 0.97f, 1},
                    Color{0.42f, 0.40f, 0.36f, 1}),
      Material::Sky("DayBright", Color{0.30f, 0.58f, 0.95f, 1}, Color{0.86f, 0.92f, 0.98f, 1},
                    Color{0.46f, 0.44f, 0.40f, 1}),
      // The one the station opens with, and the one that comes with fog: a hazy morning.
      Material::Sky("DayHazy", Color{0.36f, 0.56f, 0.84f, 1}, Color{0.84f, 0.88f, 0.92f, 1},
                    Color{0.50f, 0.50f, 0.48f, 1}),
  };
  weather->NightSkyBox = {
      Material::Sky("NightDeep", Color{0.01f, 0.02f, 0.07f, 1}, Color{0.07f, 0.10f, 0.22f, 1},
                    Color{0.02f, 0.02f, 0.04f, 1}),
      Material::Sky("NightBlue", Color{0.02f, 0.04f, 0.12f, 1}, Color{0.10f, 0.14f, 0.28f, 1},
                    Color{0.03f, 0.03f, 0.05f, 1}),
  };
  weather->Sunset = {
      Material::Sky("SunsetWarm", Color{0.28f, 0.22f, 0.52f, 1}, Color{0.98f, 0.56f, 0.28f, 1},
                    Color{0.26f, 0.18f, 0.18f, 1}),
      Material::Sky("SunsetPink", Color{0.34f, 0.26f, 0.58f, 1}, Color{0.96f, 0.50f, 0.48f, 1},
                    Color{0.24f, 0.18f, 0.20f, 1}),
  };
  weather->DirectionlLight = sun;
  // The fog's look; whether it is on is the weather's call.
  RenderSettings::setFogMode(FogMode::ExponentialSquared);
  RenderSettings::setFogColor(Color{0.82f, 0.87f, 0.92f, 1});
  RenderSettings::setFogDensity(0.006f);
  return weather;
}

}  // namespace scenes::frontend
