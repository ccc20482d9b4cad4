// The shop: walls with a door and windows, a sign, the counter with its zone and the
// computer behind it, the shelves (shop_shelves.cpp), the customers' queue places and the
// trash bin by the door.
#include <string>

#include "scenes/common/shapes.h"
#include "scenes/station/areas.h"
#include "scenes/station/layout.h"

namespace scenes::station {

using namespace engine;

namespace {

constexpr Color kWindowGlow{0.95f, 0.82f, 0.50f, 1};  // the lit shop seen through the glass
constexpr Color kSignGlow{0.15f, 0.40f, 0.95f, 1};
constexpr Color kLampGlass{1.0f, 0.92f, 0.75f, 1};

// The walls share one material of their own, which the paint packs recolour.
void wall(StationRefs& r, Transform* parent, const char* name, float minX, float maxX, float minZ, float maxZ,
          float minY = 0, float maxY = kShopHeight) {
  GameObject* go = shape({.name = name, .position = {(minX + maxX) / 2, (minY + maxY) / 2, (minZ + maxZ) / 2},
                          .size = {maxX - minX, maxY - minY, maxZ - minZ}, .color = palette::kShopWall,
                          .body = Body::Solid, .nav = Nav::Obstacle, .parent = parent});
  go->GetComponent<MeshRenderer>()->material = r.shopOutsideWall;
}

}  // namespace

void buildShop(StationRefs& r) {
  r.shop = point("Shop", {});
  Transform* t = &r.shop->transform();
  const float front = kShopMinZ, back = kShopMaxZ, thick = 0.3f;
  r.shopOutsideWall = Material::Create("ShopWallOutside", palette::kShopWall);

  shape({.name = "ShopFloor", .position = {(kShopMinX + kShopMaxX) / 2, 0, (front + back) / 2},
         .size = {kShopMaxX - kShopMinX, 0.1f, back - front}, .color = palette::kFloor, .body = Body::Solid,
         .layer = layers::kGround, .nav = Nav::Walkable, .parent = t});
  // The doorstep bridges the forecourt's edge and the shop floor, so the walkable ground
  // runs in through the door.
  shape({.name = "ShopDoorstep", .position = {(kShopDoorMinX + kShopDoorMaxX) / 2, 0, (kForecourtMaxZ + front) / 2},
         .size = {kShopDoorMaxX - kShopDoorMinX + 1, 0.1f, front - kForecourtMaxZ + 0.4f}, .color = palette::kConcrete,
         .body = Body::Solid, .layer = layers::kGround, .nav = Nav::Walkable, .parent = t});
  wall(r, t, "FrontWallWest", kShopMinX, kShopDoorMinX, front - thick, front);
  wall(r, t, "FrontWallEast", kShopDoorMaxX, kShopMaxX, front - thick, front);
  wall(r, t, "DoorLintel", kShopDoorMinX, kShopDoorMaxX, front - thick, front, 3, kShopHeight);
  wall(r, t, "BackWall", kShopMinX, kShopMaxX, back, back + thick);
  wall(r, t, "SideWallWest", kShopMinX - thick, kShopMinX, front - thick, back + thick);
  wall(r, t, "SideWallEast", kShopMaxX, kShopMaxX + thick, front - thick, back + thick);
  shape({.name = "ShopRoof", .position = {(kShopMinX + kShopMaxX) / 2, kShopHeight + 0.2f, (front + back) / 2},
         .size = {kShopMaxX - kShopMinX + 1.2f, 0.4f, back - front + 1.2f}, .color = palette::kShopRoof,
         .parent = t});
  for (auto [minX, maxX] : {std::pair{42.0f, 55.5f}, std::pair{62.5f, 71.0f}})
    shape({.name = "ShopWindow", .position = {(minX + maxX) / 2, 2.2f, front - thick - 0.02f},
           .size = {maxX - minX, 2.0f, 0.05f}, .color = palette::kGlass, .parent = t,
           .nightGlow = kWindowGlow});
  shape({.name = "ShopSign", .position = {59, 4.2f, front - thick - 0.1f}, .size = {14, 1.2f, 0.15f},
         .color = palette::kShopSign, .parent = t, .nightGlow = kSignGlow});
  // The forecourt's edge under the sign, and the shop inside, lit at night.
  lamp({.name = "ShopDoorLamp", .position = {59, 4.0f, front - 1.2f}, .euler = {70, 180, 0}, .parent = t, .range = 10});
  // Wall lamps over the windows light the customers' way along the front.
  for (float x : {48.5f, 67.0f}) {
    shape({.name = "ShopFrontLampHood", .position = {x, 4.45f, front - 0.45f}, .size = {0.6f, 0.12f, 0.5f},
           .color = palette::kShopRoof, .parent = t});
    shape({.name = "ShopFrontLampGlass", .position = {x, 4.37f, front - 0.45f}, .size = {0.45f, 0.04f, 0.35f},
           .color = palette::kCanopy, .parent = t, .nightGlow = kLampGlass, .castShadows = false});
    lamp({.name = "ShopFrontLamp", .position = {x, 4.25f, front - 0.6f}, .euler = {55, 180, 0}, .parent = t,
          .intensity = 5, .range = 13, .spotAngle = 110});
  }
  lamp({.name = "ShopCeilingLamp", .position = {56, 4.4f, 138}, .parent = t, .spot = false, .intensity = 1.6f,
        .range = 16});
  shape({.name = "ShopSignBand", .position = {59, 4.2f, front - thick - 0.19f}, .size = {11, 0.35f, 0.05f},
         .color = palette::kCanopy, .parent = t, .unlit = true});

  // Counter, the zone behind it where the player serves, and the computer on its desk.
  r.counter = shape({.name = "Counter", .position = kCounterPos, .size = kCounterSize, .color = palette::kCounter,
                     .body = Body::Solid, .nav = Nav::Obstacle, .parent = t});
  r.counterZone = shape({.name = "CounterZone", .position = kCounterZoneCenter, .size = kCounterZoneSize,
                         .body = Body::Trigger, .tag = "Counter", .visible = false, .parent = t});
  shape({.name = "ComputerDesk", .position = {kComputerPos.x, 0.5f, kComputerPos.z + 0.5f}, .size = {2.6f, 1, 1.1f},
         .color = palette::kCounter, .body = Body::Solid, .nav = Nav::Obstacle, .parent = t});
  r.computer = shape({.name = "Computer", .position = kComputerPos, .size = {1.1f, 0.75f, 0.15f},
                      .color = palette::kComputer, .body = Body::Solid, .tag = "Computer",
                      .layer = layers::kInteractable, .parent = t});
  shape({.name = "ComputerScreen", .mesh = MeshKind::Quad, .position = kComputerPos + Vec3{0, 0.02f, -0.08f},
         .size = {0.95f, 0.6f, 1}, .color = palette::kComputerScreen, .parent = t, .unlit = true});
  r.shopBarCode = shape({.name = "ShopBarCode", .position = kCounterPos + Vec3{1.8f, 0.62f, 0},
                         .size = {0.2f, 0.14f, 0.35f}, .color = palette::kComputer, .parent = t});
  r.shopBarCode->SetActive(false);

  buildShelves(r, t);
  point("ShopPos", kShopCentre, t)->setTag("ShopPos");

  // The queue's places: each a trigger with its marker, the head at the counter; and the
  // exit outside, where customers leave the scene.
  struct Place {
    const char* trigger;
    const char* marker;
    Vec3 at;
    float yaw;
  };
  const Place places[] = {{"First", "FirstPos", kQueueFirst, kCounterFacingYaw},
                          {"Second", "SecondPos", kQueueSecond, kQueueFacingYaw},
                          {"Third", "ThirdPos", kQueueThird, kQueueFacingYaw}};
  for (const Place& p : places) {
    r.queue.push_back(shape({.name = p.trigger, .position = p.at + Vec3{0, 1, 0}, .size = kQueueTriggerSize,
                             .body = Body::Trigger, .tag = p.trigger, .visible = false, .parent = t}));
    point(p.marker, p.at, t, {0, p.yaw, 0})->setTag(p.marker);
  }
  r.queue.push_back(shape({.name = "EndPoss", .position = kQueueExit + Vec3{0, 1, 0}, .size = kQueueTriggerSize,
                           .body = Body::Trigger, .tag = "EndPoss", .visible = false, .parent = t}));

  r.trashBin = shape({.name = "TrashBoxContanair", .mesh = MeshKind::Cylinder, .position = kTrashBinPos,
                      .size = {1.1f, 1.5f, 1.1f}, .color = palette::kTrashBin, .body = Body::Solid, .tag = "TrashBox",
                      .layer = layers::kInteractable, .nav = Nav::Obstacle, .parent = t});
  shape({.name = "TrashBinLid", .mesh = MeshKind::Cylinder, .position = kTrashBinPos + Vec3{0, 0.8f, 0},
         .size = {1.2f, 0.12f, 1.2f}, .color = palette::kCactus, .parent = t});
  r.trashThrowPos = point("TrashThrowSpawnPos", kTrashBinPos + Vec3{0, 0.3f, 0}, t);
}

}  // namespace scenes::station
