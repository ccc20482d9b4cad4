// The station's fuel tank on the north strip with its tap, and the truck's stop beside it
// (tag "GasStation", off the fuel cars' route).
#include "scenes/common/shapes.h"
#include "scenes/station/areas.h"
#include "scenes/station/layout.h"

namespace scenes::station {

using namespace engine;

void buildTank(StationRefs& r) {
  GameObject* group = point("TankArea", {});
  Transform* t = &group->transform();
  // The pad and the walk from the forecourt to it: the player goes round the tank to its tap.
  shape({.name = "TankPad", .position = {kTankPos.x + 1, 0.06f, kTankPos.z}, .size = {12, 0.12f, 6},
         .color = palette::kConcrete, .body = Body::Solid, .layer = layers::kGround, .nav = Nav::Walkable,
         .parent = t});
  const float padFront = kTankPos.z - 3;
  shape({.name = "TankWalk", .position = {kTankPos.x + 1, 0, (kForecourtMaxZ + padFront) / 2},
         .size = {12, 0.1f, padFront - kForecourtMaxZ + 0.4f}, .color = palette::kConcrete, .body = Body::Solid,
         .layer = layers::kGround, .nav = Nav::Walkable, .parent = t});
  r.petrolTank = shape({.name = "PetrolTank", .mesh = MeshKind::Cylinder, .position = kTankPos, .size = kTankSize,
                        .color = palette::kTank, .euler = {0, 0, 90}, .body = Body::Solid, .nav = Nav::Obstacle,
                        .parent = t});
  for (float dx : {-2.5f, 2.5f})
    shape({.name = "TankCradle", .position = {kTankPos.x + dx, 0.4f, kTankPos.z}, .size = {0.5f, 0.8f, 2.6f},
           .color = palette::kPipe, .parent = t});
  shape({.name = "TankPipe", .position = {(kTankPos.x + 4 + kTapPos.x) / 2, kTapPos.y, kTapPos.z},
         .size = {kTapPos.x - kTankPos.x - 4, 0.2f, 0.2f}, .color = palette::kPipe, .parent = t});
  shape({.name = "TankPipeRiser", .position = {kTankPos.x + 3.6f, (kTankPos.y + kTapPos.y) / 2, kTapPos.z},
         .size = {0.2f, kTankPos.y - kTapPos.y + 0.2f, 0.2f}, .color = palette::kPipe, .parent = t});
  // The valve wheel the player turns, facing the truck lane; walkers keep clear of it.
  r.tap = shape({.name = "Tap", .mesh = MeshKind::Cylinder, .position = kTapPos, .size = {0.7f, 0.12f, 0.7f},
                 .color = palette::kTap, .euler = {0, 0, 90}, .body = Body::Solid, .tag = "Tap",
                 .layer = layers::kInteractable, .nav = Nav::Obstacle, .parent = t});

  r.truckStop = shape({.name = "TruckStop", .position = kTruckStopCenter, .size = kTruckStopSize,
                       .body = Body::Trigger, .tag = "GasStation", .visible = false, .parent = t});
  r.truckSpawn = point("TruckSpawnpos", kTruckSpawnPos, nullptr, {0, -90, 0});
}

}  // namespace scenes::station
