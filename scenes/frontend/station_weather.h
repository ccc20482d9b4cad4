// The station's time of day, for the station's builder: the weather manager with its day,
// night and sunset skies.
#pragma once

#include "engine/core/game_object.h"
#include "game/frontend/weather_manager.h"

namespace scenes::frontend {

// Call once while building the station, after its sun (the directional light) and its
// sky and fog settings exist. The sun is placed for the night, which leaves it where the
// scene put it; day turns it to its morning angle. The fog's colour and density stay the
// builder's: the weather only switches it on and off.
WeatherManager* buildStationWeather(engine::GameObject* sun);

// The night's placement of the sun: shining straight up, so the ground, the walls and the
// cars stand in the grey night light alone.
inline constexpr engine::Vec3 kNightSunEuler{-90, 0, 0};

}  // namespace scenes::frontend
