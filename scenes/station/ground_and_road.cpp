// Desert ground, the road with its lane marks, the forecourt and driveways, the truck lane,
// the end-of-road zone and some desert scenery.
#include <tuple>

#include "scenes/common/shapes.h"
#include "scenes/station/areas.h"
#include "scenes/station/layout.h"

namespace scenes::station {

using namespace engine;

// Slabs are centred on their positions: the sand's top lies at y = 0, and paving 0.1 thick around
// y = 0 rises to 0.05. Road, forecourt and driveways take their sizes from the layout's min and
// max edges, so they stay joined when those move. The ground, forecourt, car spawn and end zone
// are kept in r.
void buildGroundAndRoad(StationRefs& r) {
  r.ground = shape({.name = "Ground", .position = {75, -0.5f, 100}, .size = {320, 1, 260}, .color = palette::kSand,
                    .body = Body::Solid, .layer = layers::kGround});

  const float roadLength = kRoadMaxX - kRoadMinX;
  shape({.name = "Road", .position = {(kRoadMinX + kRoadMaxX) / 2, 0, (kRoadMinZ + kRoadMaxZ) / 2},
         .size = {roadLength, 0.1f, kRoadMaxZ - kRoadMinZ}, .color = palette::kAsphalt, .body = Body::Solid,
         .layer = layers::kGround, .nav = Nav::Walkable});
  GameObject* marks = point("RoadMarks", {});
  // Dashes 3 long on a step of 6 leave gaps of 3, and the 2 m margin keeps them at least 0.5
  // inside the road's ends. The paint spans y 0.055 to 0.065, just clear of the asphalt's top at
  // 0.05, so the surfaces don't flicker.
  for (float x = kRoadMinX + 2; x < kRoadMaxX - 2; x += 6)
    shape({.name = "Dash", .position = {x, 0.06f, (kRoadMinZ + kRoadMaxZ) / 2}, .size = {3, 0.01f, 0.25f},
           .color = palette::kLaneWhite, .parent = &marks->transform()});

  r.forecourt = shape({.name = "Forecourt",
                       .position = {(kForecourtMinX + kForecourtMaxX) / 2, 0, (kForecourtMinZ + kForecourtMaxZ) / 2},
                       .size = {kForecourtMaxX - kForecourtMinX, 0.1f, kForecourtMaxZ - kForecourtMinZ},
                       .color = palette::kConcrete, .body = Body::Solid, .layer = layers::kGround,
                       .nav = Nav::Walkable});
  // Each driveway fills the strip between road and forecourt, so kForecourtMinZ must stay above
  // kRoadMaxZ. std::tuple decays the names to const char*, giving both entries the one type the
  // list needs.
  for (auto [name, minX, maxX] : {std::tuple{"EntryDriveway", kEntryMinX, kEntryMaxX},
                                  std::tuple{"ExitDriveway", kExitMinX, kExitMaxX}})
    shape({.name = name, .position = {(minX + maxX) / 2, 0, (kRoadMaxZ + kForecourtMinZ) / 2},
           .size = {maxX - minX, 0.1f, kForecourtMinZ - kRoadMaxZ}, .color = palette::kConcrete,
           .body = Body::Solid, .layer = layers::kGround, .nav = Nav::Walkable});
  // Covers z 70 to 140; unlike the road and forecourt, it isn't marked walkable.
  shape({.name = "TruckLane", .position = {(kTruckLaneMinX + kTruckLaneMaxX) / 2, 0, 105},
         .size = {kTruckLaneMaxX - kTruckLaneMinX, 0.1f, 70}, .color = palette::kConcrete, .body = Body::Solid,
         .layer = layers::kGround});
  // Arrows of yellow paint along the fuel lane, so the lane reads from the player's eye.
  GameObject* laneMarks = point("LaneMarks", {});
  for (float z = 80; z < 122; z += 8)
    shape({.name = "LaneMark", .position = {64, 0.06f, z}, .size = {0.3f, 0.01f, 4}, .color = palette::kLaneYellow,
           .parent = &laneMarks->transform()});

  // The station's tall price sign by the entrance, seen from the road.
  GameObject* sign = point("PriceSign", kPriceSignPos);
  shape({.name = "PriceSignPost", .position = {0, 3, 0}, .size = {0.35f, 6, 0.35f}, .color = palette::kPole,
         .body = Body::Solid, .nav = Nav::Obstacle, .parent = &sign->transform()});
  shape({.name = "PriceSignBoard", .position = {0, 6.6f, 0}, .size = {0.3f, 2.4f, 3.2f}, .color = palette::kPumpRed,
         .parent = &sign->transform(), .nightGlow = {0.75f, 0.12f, 0.08f, 1}});
  // The board's face is at x = 0.15 and the bands start at 0.16, on the +x side only.
  for (float y : {6.1f, 6.9f})
    shape({.name = "PriceSignBand", .position = {0.17f, y, 0}, .size = {0.02f, 0.45f, 2.6f},
           .color = palette::kCanopy, .parent = &sign->transform(), .unlit = true});

  r.carSpawn = point("CarSpawnPos", kCarSpawnPos, nullptr, {0, 90, 0});
  // As wide as the road in z, so a car can't pass beside it in any lane.
  r.endPos = shape({.name = "EndPos", .position = kEndPos, .size = {4, 2, kRoadMaxZ - kRoadMinZ},
                    .body = Body::Trigger, .tag = "EndPos", .visible = false});

  // Desert scenery beyond the station.
  GameObject* scenery = point("Scenery", {});
  const Vec3 rocks[] = {{20, 0.8f, 95}, {25, 0.5f, 120}, {115, 1.2f, 90}, {125, 0.7f, 120}, {30, 1.5f, 160},
                        {140, 1.0f, 150}, {70, 0.9f, 30}, {10, 0.6f, 40}, {110, 1.4f, 35}};
  int i = 0;
  // A rock's y is both its centre and half its height, so its base touches y = 0. Braced
  // initialisers run left to right: size reads i before euler increments it. The fifth rock (i =
  // 4) is 4 wide, 2.5 deep and turned 120 degrees.
  for (Vec3 p : rocks)
    shape({.name = "Rock", .mesh = MeshKind::Sphere, .position = p, .size = {3.0f + i % 3, 2 * p.y, 2.5f + i % 2},
           .color = palette::kRock, .euler = {0, 30.0f * i++, 0}, .parent = &scenery->transform()});
  const Vec3 cacti[] = {{28, 1.5f, 85}, {18, 1.8f, 110}, {118, 1.6f, 105}, {130, 2, 80}, {60, 1.5f, 40}, {95, 1.7f, 45}};
  for (Vec3 p : cacti) {
    shape({.name = "Cactus", .mesh = MeshKind::Capsule, .position = p, .size = {0.7f, 2 * p.y, 0.7f},
           .color = palette::kCactus, .parent = &scenery->transform()});
    // The arm starts 0.325 from the trunk's axis, inside its 0.35 radius, so the two join.
    shape({.name = "CactusArm", .mesh = MeshKind::Capsule, .position = p + Vec3{0.55f, 0.2f, 0},
           .size = {0.45f, 1.1f, 0.45f}, .color = palette::kCactus, .parent = &scenery->transform()});
  }
}

}  // namespace scenes::station
