// The pump island: kerb, the red pump with its screen and nozzle, the canopy over the fuel
// lane, and the pump zone where a car stops (tag "GasStation").
#include "engine/physics/collider.h"
#include "scenes/common/shapes.h"
#include "scenes/station/hand_tools.h"
#include "scenes/station/hose.h"
#include "scenes/station/areas.h"
#include "scenes/station/layout.h"

namespace scenes::station {

using namespace engine;

namespace {
constexpr Color kCanopyLampGlow{1.0f, 0.95f, 0.82f, 1};
// Turned round, so its spout (+x) goes into the pump.
constexpr Vec3 kNozzleRestEuler{0, 180, 0};
}  // namespace

void buildPumpIsland(StationRefs& r) {
  GameObject* island = point("PumpIsland", {});
  Transform* t = &island->transform();
  shape({.name = "IslandKerb", .position = kIslandCenter, .size = kIslandSize, .color = palette::kKerb,
         .body = Body::Solid, .layer = layers::kGround, .nav = Nav::Obstacle, .parent = t});

  r.pump = shape({.name = "Pump", .position = kPumpPos, .size = {1.1f, 2.2f, 1.6f}, .color = palette::kPumpRed,
                  .body = Body::Solid, .nav = Nav::Obstacle, .parent = t});
  shape({.name = "PumpScreen", .position = kPumpPos + Vec3{0.56f, 0.55f, 0}, .size = {0.04f, 0.5f, 0.9f},
         .color = palette::kPumpScreen, .parent = t, .unlit = true});
  shape({.name = "PumpTop", .position = kPumpPos + Vec3{0, 1.2f, 0}, .size = {1.2f, 0.2f, 1.7f},
         .color = palette::kCanopy, .parent = t});
  // The nozzle the player takes, resting in its holster with the spout in the pump; the aim
  // knows it by its tag, and its box is larger than the nozzle, so it is easy to point at.
  shape({.name = "NozzleHolster", .position = {kPumpPos.x + 0.58f, kPetrolPipePos.y - 0.01f, kPetrolPipePos.z},
         .size = {0.07f, 0.16f, 0.14f}, .color = palette::kNozzle, .parent = t});
  r.petrolPipe = point("PetrolPipe", kPetrolPipePos, t, kNozzleRestEuler);
  r.petrolPipe->setTag("PetrolPipe");
  r.petrolPipe->setLayer(layers::kInteractable);
  r.petrolPipe->AddComponent<BoxCollider>()->size = {0.5f, 0.25f, 0.25f};
  Transform& hoseEnd = nozzleModel(r.petrolPipe->transform());
  GameObject* outlet = point("PumpHoseOutlet", kPumpPos + Vec3{0.58f, 0.75f, -0.45f}, t);
  shape({.name = "PumpHoseBoot", .mesh = MeshKind::Cylinder, .position = {0.02f, 0, 0}, .size = {0.09f, 0.08f, 0.09f},
         .color = palette::kNozzle, .euler = {0, 0, -90}, .parent = &outlet->transform()});
  Hose* hose = addHose(*r.petrolPipe, &hoseEnd, 3.2f);
  hose->from = &outlet->transform();
  hose->shownWith = r.petrolPipe->transform().Find("NozzleBody")->gameObject().GetComponent<MeshRenderer>();
  point("PumpParent", kPetrolPipePos, t);
  point("PumpPos", kPetrolPipePos, t, kNozzleRestEuler);

  // Canopy on two pillars standing on the island.
  shape({.name = "Canopy", .position = kCanopyCenter, .size = kCanopySize, .color = palette::kCanopy,
         .body = Body::Solid, .parent = t, .shadesSky = true});
  shape({.name = "CanopyStripe", .position = kCanopyCenter + Vec3{0, 0, 0}, .size = kCanopySize + Vec3{0.1f, -0.2f, 0.1f},
         .color = palette::kCanopyStripe, .parent = t});
  // Lamp panels under the canopy, each with the light it throws on the forecourt at night.
  const float under = kCanopyCenter.y - kCanopySize.y / 2;
  for (float dx : {-3.5f, 3.5f})
    for (float dz : {-3.2f, 3.2f}) {
      const Vec3 at{kCanopyCenter.x + dx, under - 0.03f, kCanopyCenter.z + dz};
      shape({.name = "CanopyLampPanel", .position = at, .size = {1.4f, 0.05f, 0.7f}, .color = palette::kCanopy,
             .parent = t, .nightGlow = kCanopyLampGlow});
      lamp({.name = "CanopyLamp", .position = at - Vec3{0, 0.1f, 0}, .parent = t, .intensity = 4.5f, .range = 11,
            .spotAngle = 120});
    }
  for (float z : {kIslandCenter.z - 2.6f, kIslandCenter.z + 2.6f})
    shape({.name = "CanopyPillar", .mesh = MeshKind::Cylinder, .position = {kIslandCenter.x - 1.5f, 2.8f, z},
           .size = {0.45f, 5.4f, 0.45f}, .color = palette::kCanopy, .body = Body::Solid, .nav = Nav::Obstacle,
           .parent = t});

  r.pumpZone = shape({.name = "PumpZone", .position = kPumpZoneCenter, .size = kPumpZoneSize,
                      .body = Body::Trigger, .tag = "GasStation", .visible = false, .parent = t});
}

}  // namespace scenes::station
