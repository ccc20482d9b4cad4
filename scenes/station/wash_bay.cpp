// The wash bay east of the forecourt: a blue frame over a wet floor, its wash zone (tag
// "GasStation2"), the water tank that holds the water gun, and the unlock zone in front.
#include "scenes/common/shapes.h"
#include "scenes/station/areas.h"
#include "scenes/station/layout.h"

namespace scenes::station {

using namespace engine;

void buildWashBay(StationRefs& r) {
  r.washBay = point("WashBay", {});
  Transform* t = &r.washBay->transform();
  const Vec3 c = kWashBayCenter, s = kWashBaySize;
  shape({.name = "WashFloor", .position = {c.x, 0.06f, c.z}, .size = {s.x, 0.02f, s.z}, .color = palette::kWater,
         .parent = t});
  for (float side : {-1.0f, 1.0f})
    shape({.name = "WashWall", .position = {c.x + side * (s.x / 2), s.y / 2, c.z}, .size = {0.4f, s.y, s.z},
           .color = palette::kWashBay, .body = Body::Solid, .nav = Nav::Obstacle, .parent = t});
  shape({.name = "WashRoof", .position = {c.x, s.y + 0.2f, c.z}, .size = {s.x + 0.8f, 0.4f, s.z},
         .color = palette::kWashBay, .parent = t});
  shape({.name = "WashBrushBar", .position = {c.x, s.y - 0.4f, c.z}, .size = {s.x, 0.25f, 0.4f},
         .color = palette::kLaneYellow, .parent = t});

  r.washZone = shape({.name = "WashZone", .position = kWashZoneCenter, .size = kWashZoneSize, .body = Body::Trigger,
                      .tag = "GasStation2", .visible = false, .parent = t});
  r.waterTank = shape({.name = "WaterTank", .mesh = MeshKind::Cylinder, .position = kWaterTankPos,
                       .size = {1.6f, 2.6f, 1.6f}, .color = palette::kWater, .body = Body::Solid, .tag = "WaterTank",
                       .layer = layers::kInteractable, .nav = Nav::Obstacle, .parent = t});
  point("WaterGunTanki", kWaterTankPos + Vec3{-0.9f, 0.2f, 0}, t);

  // Shown once the station's task chain is done; the pad shows where to stand.
  r.unlockZone = shape({.name = "UnlockTrigeer", .position = kUnlockZoneCenter, .size = kUnlockZoneSize,
                        .body = Body::Trigger, .tag = "Unlock", .visible = false, .parent = t});
  shape({.name = "UnlockPad", .position = {0, -0.47f, 0}, .size = {1, 0.02f, 1}, .color = palette::kUnlockZone,
         .parent = &r.unlockZone->transform()});
  r.unlockZone->SetActive(false);
}

}  // namespace scenes::station
