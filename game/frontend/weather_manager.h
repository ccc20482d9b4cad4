// The station's time of day: applies the chosen mode (day or night) when the station
// starts, and offers a timed day-night cycle that a scene may start by name.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/material.h"

class WeatherManager : public engine::Component {
  GS_COMPONENT(WeatherManager)
 public:
  using SkyList = std::vector<std::shared_ptr<engine::Material>>;

  // The day sun: x is 23.06 degrees after a full turn.
  static constexpr engine::Vec3 kDaySunEuler{383.06f, 27.5f, -90.0f};
  static constexpr int kDaySky = 2;  // the day sky the station opens with
  static constexpr double kCycleDaySeconds = 150.0;
  static constexpr double kCycleTwilightSeconds = 30.0;
  static constexpr engine::Color kDayAmbient{1, 1, 1, 1};
  static constexpr engine::Color kNightAmbient{0.5f, 0.5f, 0.5f, 1};

  SkyList DaySkyBox;    // at least three
  SkyList NightSkyBox;  // at least one
  SkyList Sunset;
  engine::Handle<engine::GameObject> DirectionlLight;
  int weather = 0;  // 0 day, 1 night

  void Start() override;

  // Starts the endless day-night cycle.
  void ChangeWeather();

 private:
  engine::Routine weatherCycle();
};
