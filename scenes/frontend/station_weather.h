// The station's time of day, for the station's builder: the weather manager with its
// skies, and the fog it switches on for day.
#pragma once

#include "engine/core/game_object.h"
#include "game/frontend/weather_manager.h"

namespace scenes::frontend {

// Call once while building the station, after its sun (the directional light) exists. Day
// turns `sun` to its morning angle; night leaves it as the builder placed it, so place it
// for the night: low or below the horizon, or dim.
WeatherManager* buildStationWeather(engine::GameObject* sun);

}  // namespace scenes::frontend
