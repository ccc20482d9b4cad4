// The wash bay east of the forecourt: a blue frame over a wet floor, its wash zone (tag
// "GasStation2"), two door leaves across the south entrance that swing in when the wash is
// bought, the water tank on its stand with the water gun resting on it, the rails that keep
// a player holding the gun in the wash area, and the unlock zone in front.
#include "game/wash/door_open.h"
#include "scenes/common/shapes.h"
#include "scenes/station/areas.h"
#include "scenes/station/hand_tools.h"
#include "scenes/station/hose.h"
#include "scenes/station/layout.h"

namespace scenes::station {

using namespace engine;

namespace {

constexpr float kDoorHeight = 4.0f;

// A leaf hinged at `hingeX`, reaching `width` towards the bay's middle (sign +1 east, -1
// west); it opens inwards by a quarter turn, to lie along its side wall, clear of the car.
GameObject* doorLeaf(const char* name, float hingeX, float sign, float width, Transform* parent) {
  GameObject* hinge = point(name, {hingeX, 0, kWashDoorZ}, parent);
  shape({.name = std::string(name) + "Leaf", .position = {sign * width / 2, kDoorHeight / 2 + 0.05f, 0},
         .size = {width, kDoorHeight, 0.12f}, .color = palette::kWashDoorLeaf, .body = Body::Solid,
         .nav = Nav::Obstacle, .parent = &hinge->transform()});
  for (float y : {1.2f, 2.6f})
    shape({.name = "DoorBand", .position = {sign * width / 2, y, -0.07f}, .size = {width, 0.18f, 0.02f},
           .color = palette::kWashBay, .parent = &hinge->transform()});
  auto* door = hinge->AddComponent<DoorOpen>();
  // Turning -90 about y swings a leaf that reaches east round to the north; +90 the other.
  door->Rot = {0, -sign * 90.0f, 0};
  return hinge;
}

// The gun as it hangs on its hook on the tank, lance down, its hose running to the coil at
// the tank's foot.
GameObject* restingGun(Vec3 at, Transform* parent, Transform& coil) {
  GameObject* gun = point("WaterGunTanki", at, parent, {0, -90, 0});
  GameObject* model = point("WaterGunModel", {}, &gun->transform(), {80, 0, 0});
  model->transform().setLocalScale({1.5f, 1.5f, 1.5f});
  Transform& inlet = sprayGunModel(model->transform());
  addHose(*gun, &inlet, 2.4f, 0.05f)->from = &coil;
  return gun;
}

// Low glowing rails round the wash area, solid to the player; hidden until the gun is taken.
GameObject* boundary(Transform* parent) {
  GameObject* b = point("CarWashBoundry", {}, parent);
  Transform* t = &b->transform();
  const float midX = (kWashAreaMinX + kWashAreaMaxX) / 2, midZ = (kWashAreaMinZ + kWashAreaMaxZ) / 2;
  const float w = kWashAreaMaxX - kWashAreaMinX, d = kWashAreaMaxZ - kWashAreaMinZ;
  const struct {
    Vec3 pos, size;
  } rails[] = {{{midX, 0.6f, kWashAreaMinZ}, {w, 1.2f, 0.1f}},
               {{midX, 0.6f, kWashAreaMaxZ}, {w, 1.2f, 0.1f}},
               {{kWashAreaMinX, 0.6f, midZ}, {0.1f, 1.2f, d}},
               {{kWashAreaMaxX, 0.6f, midZ}, {0.1f, 1.2f, d}}};
  for (const auto& rail : rails)
    shape({.name = "WashRail", .position = rail.pos, .size = rail.size, .color = palette::kWashRail,
           .body = Body::Solid, .parent = t});
  b->SetActive(false);
  return b;
}

}  // namespace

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
         .color = palette::kWashBay, .parent = t, .shadesSky = true});
  shape({.name = "WashBrushBar", .position = {c.x, s.y - 0.4f, c.z}, .size = {s.x, 0.25f, 0.4f},
         .color = palette::kLaneYellow, .parent = t});

  r.washZone = shape({.name = "WashZone", .position = kWashZoneCenter, .size = kWashZoneSize, .body = Body::Trigger,
                      .tag = "GasStation2", .visible = false, .parent = t});

  const float inner = s.x / 2 - 0.2f;  // from the middle to a wall's inner face
  const float leaf = inner - 0.05f;
  r.washDoors = {doorLeaf("WashDoorLeft", c.x - inner, 1, leaf, t), doorLeaf("WashDoorRight", c.x + inner, -1, leaf, t)};

  // The tank on a low stand, a hose coiled at its foot.
  shape({.name = "WaterTankStand", .position = {kWaterTankPos.x, 0.1f, kWaterTankPos.z}, .size = {2.2f, 0.2f, 2.2f},
         .color = palette::kConcrete, .body = Body::Solid, .parent = t});
  r.waterTank = shape({.name = "WaterTank", .mesh = MeshKind::Cylinder, .position = kWaterTankPos + Vec3{0, 0.2f, 0},
                       .size = {1.6f, 2.6f, 1.6f}, .color = palette::kWater, .body = Body::Solid, .tag = "WaterTank",
                       .layer = layers::kInteractable, .nav = Nav::Obstacle, .parent = t});
  shape({.name = "WaterTankCap", .mesh = MeshKind::Cylinder, .position = kWaterTankPos + Vec3{0, 1.6f, 0},
         .size = {0.6f, 0.12f, 0.6f}, .color = palette::kWashBay, .parent = t});
  GameObject* coil = shape({.name = "HoseCoil", .mesh = MeshKind::Cylinder,
                            .position = {kWaterTankPos.x - 0.95f, 0.3f, kWaterTankPos.z + 0.6f},
                            .size = {0.5f, 0.16f, 0.5f}, .color = palette::kNozzle, .parent = t});
  shape({.name = "GunHook", .position = kWaterTankPos + Vec3{-0.86f, 0.5f, 0}, .size = {0.14f, 0.05f, 0.12f},
         .color = palette::kWashBay, .parent = t});
  r.waterGunTanki = restingGun(kWaterTankPos + Vec3{-1.0f, 0.35f, 0}, t, coil->transform());
  r.carWashBoundry = boundary(t);

  // Shown once the station's task chain is done; the pad shows where to stand.
  r.unlockZone = shape({.name = "UnlockTrigeer", .position = kUnlockZoneCenter, .size = kUnlockZoneSize,
                        .body = Body::Trigger, .tag = "Unlock", .visible = false, .parent = t});
  shape({.name = "UnlockPad", .position = {0, -0.47f, 0}, .size = {1, 0.02f, 1}, .color = palette::kUnlockZone,
         .parent = &r.unlockZone->transform()});
  r.unlockZone->SetActive(false);
}

}  // namespace scenes::station
