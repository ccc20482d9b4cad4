// The fuel service in the station: the car templates with their road route and spawner,
// the pump's manager with its filling panel and offers, and the guide paths. They run after
// the player, the HUD and the aim exist.
#pragma once

#include "engine/anim/animator_controller.h"
#include "engine/core/engine.h"
#include "scenes/station/station_refs.h"

namespace scenes::station {

void buildCars(StationRefs& r);
void buildFuelPump(StationRefs& r);
void buildGuidePaths(StationRefs& r);

// The road a fuel car drives: in from the west, through the fuel lane past the pump, out
// of the exit driveway and east to the end of the road.
const std::vector<engine::Vec3>& fuelCarRoute();
// The car templates of the spawner, in the spawner's order.
std::vector<engine::ObjectTemplate> fuelCarTemplates();
std::vector<engine::ObjectTemplate> washCarTemplates();
// The driver's clips and the nozzle's, shared by every car.
std::shared_ptr<const engine::AnimatorController> driverClips();
std::shared_ptr<const engine::AnimatorController> nozzleClips();

}  // namespace scenes::station
