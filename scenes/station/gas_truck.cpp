// The gas truck: its template (a cab, a tank on a chassis, wheels, the nose sensor) and
// road, and what it needs at the station tank: the tap's aim collider, the hose, the
// refill gauge on the HUD and the refill sound.
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/clips.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "game/fuel/gas_station_manager.h"
#include "game/fuel/gas_truck_manager.h"
#include "kits/vehicle/vehicle_ai.h"
#include "scenes/common/shapes.h"
#include "scenes/common/widgets.h"
#include "scenes/station/layout.h"
#include "scenes/station/shop_areas.h"

namespace scenes::station {

using namespace engine;

namespace {

constexpr Color kCab{0.95f, 0.95f, 0.95f, 1};
constexpr Color kTruckTank{0.85f, 0.55f, 0.12f, 1};
constexpr Color kChassis{0.2f, 0.2f, 0.22f, 1};
constexpr Color kTyre{0.08f, 0.08f, 0.08f, 1};
constexpr Color kGlass{0.35f, 0.55f, 0.70f, 1};
constexpr Vec3 kHull{2.6f, 3.2f, 8};
constexpr float kTruckSpeed = 8;  // m/s
constexpr float kTruckBrake = 8;  // a halt from its speed in 4 m
constexpr float kReturnLaneX = 110;

GameObject* buildTruck() {
  GameObject* root = point("GasTruck", {});
  root->setTag("Car");  // fuel cars halt for it like for another car
  root->setLayer(layers::kCar);
  Transform* t = &root->transform();
  root->AddComponent<Rigidbody>()->isKinematic = true;
  auto* hull = root->AddComponent<BoxCollider>();
  hull->size = kHull;
  hull->center = {0, kHull.y / 2, 0};
  auto* ai = root->AddComponent<kits::VehicleAI>();
  ai->maxSpeed = kTruckSpeed;
  ai->brake = kTruckBrake;
  ai->setRoute(gasTruckRoute());
  auto* engineSound = root->AddComponent<AudioSource>();
  engineSound->setClip(audio::Clips::get("CarEngine"));
  engineSound->setLoop(true);
  engineSound->setVolume(0.45f);
  root->AddComponent<GasTruckManager>();

  shape({.name = "Chassis", .position = {0, 0.75f, 0}, .size = {2.4f, 0.4f, 7.8f}, .color = kChassis, .parent = t});
  shape({.name = "Cab", .position = {0, 1.9f, 2.9f}, .size = {2.5f, 2.0f, 2.0f}, .color = kCab, .parent = t});
  shape({.name = "Windscreen", .position = {0, 2.3f, 3.91f}, .size = {2.2f, 0.8f, 0.04f}, .color = kGlass,
         .parent = t});
  shape({.name = "TruckTank", .mesh = MeshKind::Cylinder, .position = {0, 2.1f, -1.1f}, .size = {2.3f, 5.2f, 2.3f},
         .color = kTruckTank, .euler = {90, 0, 0}, .parent = t});
  for (float x : {-1.15f, 1.15f})
    for (float z : {-2.9f, -1.6f, 2.9f})
      shape({.name = "Wheel", .mesh = MeshKind::Cylinder, .position = {x, 0.5f, z}, .size = {1.0f, 0.35f, 1.0f},
             .color = kTyre, .euler = {0, 0, 90}, .parent = t});

  // Ahead of the nose, longer than the truck needs to brake from its speed.
  constexpr float kSensorLength = 6;
  GameObject* sensor = point("Sensor", {0, 1, kHull.z / 2 + kSensorLength / 2}, t);
  sensor->AddComponent<Rigidbody>()->isKinematic = true;
  auto* ahead = sensor->AddComponent<BoxCollider>();
  ahead->isTrigger = true;
  ahead->size = {2.4f, 2, kSensorLength};
  sensor->AddComponent<GasTruckSensor>();
  return root;
}

// The hose lies on the ground from the tap to the side of the standing truck.
GameObject* hose(Transform* parent) {
  const Vec3 from{kTapPos.x + 0.4f, 0.15f, kTapPos.z};
  const Vec3 to{kTruckStopCenter.x - 1.4f, 0.15f, kTruckStopCenter.z - 1};
  const Vec3 d = to - from;
  const float yaw = std::atan2(d.x, d.z) * 180.0f / 3.14159265f;
  GameObject* pipe = shape({.name = "GasPipe", .position = (from + to) * 0.5f, .size = {0.2f, 0.2f, d.length()},
                            .color = palette::kNozzle, .euler = {0, yaw, 0}, .parent = parent});
  pipe->SetActive(false);
  return pipe;
}

void refillGauge(Transform& hud, GasStationManager& gsm) {
  ui::Image* box = image("GasFillingDisplay", hud, {{0.5f, 0.5f}, {420, 90}, {0, -150}}, {0, 0, 0, 0.6f}, "white");
  text("GasFillingLabel", box->transform(), {{0.5f, 1}, {400, 34}, {0, -6}}, "REFILLING STATION TANK",
       {.fontSize = 22, .bold = true});
  ui::Image* fill = image("GasFilling", box->transform(), {{0.5f, 0}, {380, 26}, {0, 14}}, palette::kPumpRed, "white");
  fill->type = ui::ImageType::Filled;
  fill->fillMethod = ui::FillMethod::Horizontal;
  fill->fillAmount = 0;
  gsm.GasFilling = fill;
  box->gameObject().SetActive(false);
}

}  // namespace

const std::vector<Vec3>& gasTruckRoute() {
  static const std::vector<Vec3> route = {
      {116, 0, 67},          {108, 0, 68},          {104, 0, 76},          {104, 0, 142},
      {107, 0, 147},         {kReturnLaneX, 0, 142}, {kReturnLaneX, 0, 76}, {116, 0, 65},
      {126, 0, 63},          {kEndPos.x + 12, 0, 63},
  };
  return route;
}

ObjectTemplate gasTruckTemplate() { return {"GasTruck", [] { return buildTruck(); }}; }

void buildGasTruck(StationRefs& r) {
  GasStationManager* gsm = r.pumpZone ? r.pumpZone->GetComponent<GasStationManager>() : nullptr;
  if (!gsm || !r.tap || !r.hud) return;
  Transform* area = r.tap->transform().parent();

  // The return lane beside the truck's own, so it need not turn on the spot.
  shape({.name = "TruckReturnLane", .position = {kReturnLaneX, 0, 108}, .size = {5, 0.1f, 80},
         .color = palette::kConcrete, .body = Body::Solid, .layer = layers::kGround});
  shape({.name = "TruckLaneTurn", .position = {(kTruckLaneMinX + kReturnLaneX + 2.5f) / 2, 0, 145},
         .size = {kReturnLaneX + 2.5f - kTruckLaneMinX, 0.1f, 6}, .color = palette::kConcrete, .body = Body::Solid,
         .layer = layers::kGround});

  // The wheel lies flat on its riser and turns about the vertical; only its aim collider,
  // shown while a truck waits, offers the tap's button.
  r.tap->transform().setRotation(Quat::identity());
  r.tap->setTag("Untagged");
  r.tap->setLayer(0);
  GameObject* tapCollider = shape({.name = "TapCollider", .position = kTapPos, .size = {0.9f, 0.5f, 0.9f},
                                   .body = Body::Solid, .tag = "Tap", .layer = layers::kInteractable,
                                   .visible = false, .parent = area});
  tapCollider->SetActive(false);
  gsm->TapCollider = tapCollider;
  gsm->Pipe = hose(area);

  auto* refillSound = r.petrolTank->AddComponent<AudioSource>();
  refillSound->setClip(audio::Clips::get("CarGasFilling"));
  refillSound->setLoop(true);
  refillSound->setEnabled(false);
  gsm->ad = refillSound;
  refillGauge(r.hud->transform(), *gsm);
}

}  // namespace scenes::station
