// The customer cars: three looks on one build (a body, a cabin, wheels), each with its
// driver, door, filler flap, fuel tank, timer bubble and nozzle, driven by the vehicle kit
// along the fuel lane; and the spawner that sends them.
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/audio/clips.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "game/core/hud/canvos_pos.h"
#include "game/fuel/car_in_out.h"
#include "game/fuel/car_manager.h"
#include "game/fuel/car_sensor.h"
#include "game/fuel/car_spawn_handler.h"
#include "kits/vehicle/vehicle_ai.h"
#include "scenes/common/icons.h"
#include "scenes/common/shapes.h"
#include "scenes/common/widgets.h"
#include "scenes/station/fuel_areas.h"
#include "scenes/station/layout.h"
#include "scenes/station/wash_areas.h"

namespace scenes::station {

using namespace engine;

namespace {

enum class Build { Sedan, Hatchback, Pickup };

struct CarLook {
  const char* name;
  Build build;
  Color paint;
};

constexpr CarLook kLooks[] = {
    {"RedSedan", Build::Sedan, {0.80f, 0.12f, 0.10f, 1}},
    {"BlueHatchback", Build::Hatchback, {0.15f, 0.35f, 0.80f, 1}},
    {"YellowPickup", Build::Pickup, {0.95f, 0.75f, 0.10f, 1}},
};
// Wash cars: bright paint under the dirt, so the clean bands show.
constexpr CarLook kWashLooks[] = {
    {"WashSedan", Build::Sedan, {0.10f, 0.65f, 0.85f, 1}},
    {"WashHatchback", Build::Hatchback, {0.90f, 0.20f, 0.55f, 1}},
    {"WashPickup", Build::Pickup, {0.25f, 0.75f, 0.25f, 1}},
};

constexpr Color kGlassTint{0.35f, 0.55f, 0.70f, 1};
constexpr Color kTyre{0.08f, 0.08f, 0.08f, 1};
constexpr Color kLamp{1.0f, 0.95f, 0.6f, 1};
constexpr Color kSkin{0.85f, 0.65f, 0.50f, 1};
constexpr Color kShirt{0.20f, 0.55f, 0.35f, 1};
constexpr Color kFillerGlow{1.0f, 0.85f, 0.1f, 1};
constexpr Color kTimerBack{0.1f, 0.1f, 0.12f, 0.75f};
constexpr Color kTimerFill{0.3f, 0.9f, 0.35f, 1};

constexpr Vec3 kHull{2, 1.5f, 4.2f};     // the car's solid box, from the ground up
constexpr float kLaneSpeed = 10;         // m/s
constexpr float kBrake = 10;             // m/s², a halt from lane speed in 5 m
constexpr Vec3 kDriverSpot{-1.45f, 0, 0.4f};  // beside the driver's door, car space
constexpr Vec3 kSeat{0.95f, 0, 0};            // the seat, seen from the driver's spot
// The filler sits on the front wing of the driver's side, which faces the pump; a car
// halted by the pump zone stands with it level with the nozzle.
constexpr float kFillerZ = 1.5f;
constexpr Vec3 kFlapPos{-1.14f, 0.95f, kFillerZ + 0.12f};

PoseTrack hold(const char* path, Vec3 p) { return PoseTrack{path, true, false, {{0, p, {}}}}; }
PoseTrack slide(const char* path, Vec3 a, Vec3 b) { return PoseTrack{path, true, false, {{0, a, {}}, {1, b, {}}}}; }

void body(const CarLook& look, Transform* t) {
  const Color paint = look.paint;
  shape({.name = "Hull", .position = {0, 0.65f, 0}, .size = {2, 0.7f, 4.2f}, .color = paint, .parent = t});
  switch (look.build) {
    case Build::Sedan:
      shape({.name = "Cabin", .position = {0, 1.3f, -0.2f}, .size = {1.8f, 0.62f, 2.2f}, .color = kGlassTint,
             .parent = t});
      shape({.name = "Roof", .position = {0, 1.63f, -0.2f}, .size = {1.82f, 0.06f, 2.0f}, .color = paint, .parent = t});
      break;
    case Build::Hatchback:
      shape({.name = "Cabin", .position = {0, 1.35f, -0.5f}, .size = {1.8f, 0.72f, 2.9f}, .color = kGlassTint,
             .parent = t});
      shape({.name = "Roof", .position = {0, 1.73f, -0.5f}, .size = {1.82f, 0.06f, 2.7f}, .color = paint, .parent = t});
      break;
    case Build::Pickup:
      shape({.name = "Cabin", .position = {0, 1.35f, 0.6f}, .size = {1.8f, 0.72f, 1.6f}, .color = kGlassTint,
             .parent = t});
      shape({.name = "Roof", .position = {0, 1.73f, 0.6f}, .size = {1.82f, 0.06f, 1.5f}, .color = paint, .parent = t});
      shape({.name = "BedRail", .position = {0, 1.15f, -1.3f}, .size = {2, 0.3f, 1.6f}, .color = paint, .parent = t});
      break;
  }
  for (float x : {-0.95f, 0.95f})
    for (float z : {-1.35f, 1.35f})
      shape({.name = "Wheel", .mesh = MeshKind::Cylinder, .position = {x, 0.35f, z}, .size = {0.7f, 0.3f, 0.7f},
             .color = kTyre, .euler = {0, 0, 90}, .parent = t});
  for (float x : {-0.65f, 0.65f})
    shape({.name = "Headlight", .position = {x, 0.75f, 2.11f}, .size = {0.4f, 0.16f, 0.04f}, .color = kLamp,
           .parent = t, .unlit = true});
}

GameObject* driver(Transform* car) {
  GameObject* d = point("Driver", kDriverSpot, car);
  GameObject* figure = point("Body", kSeat, &d->transform());
  shape({.name = "Torso", .mesh = MeshKind::Capsule, .position = {0, 0.85f, 0}, .size = {0.5f, 1.2f, 0.4f},
         .color = kShirt, .parent = &figure->transform()});
  shape({.name = "Head", .mesh = MeshKind::Sphere, .position = {0, 1.62f, 0}, .size = {0.32f, 0.32f, 0.32f},
         .color = kSkin, .parent = &figure->transform()});
  auto* capsule = d->AddComponent<CapsuleCollider>();
  capsule->radius = 0.3f;
  capsule->height = 1.8f;
  capsule->center = {0, 0.9f, 0};
  capsule->setEnabled(false);  // on only while the driver stands outside
  d->AddComponent<Animator>()->setController(driverClips());
  return d;
}

// The countdown bubble over the car: a world-space canvas that turns to the camera.
GameObject* timerBubble(Transform* car, ui::Image*& fill) {
  GameObject* bubble = point("TimerBG", {0, 2.7f, 0}, car);
  bubble->transform().setLocalScale({0.012f, 0.012f, 0.012f});
  bubble->AddComponent<ui::Canvas>()->renderMode = ui::RenderMode::WorldSpace;
  bubble->AddComponent<ui::RectTransform>()->sizeDelta = {110, 110};
  bubble->AddComponent<CanvosPos>();
  image("TimerBack", bubble->transform(), {{0.5f, 0.5f}, {110, 110}}, kTimerBack, "circle");
  fill = image("TimeFillImage", bubble->transform(), {{0.5f, 0.5f}, {100, 100}}, kTimerFill, "ring");
  fill->type = ui::ImageType::Filled;
  fill->fillMethod = ui::FillMethod::Radial360;
  fill->fillOrigin = ui::Origin360Top;
  fill->fillAmount = 0;
  return bubble;
}

GameObject* buildCar(const CarLook& look, bool wash = false) {
  GameObject* root = point(look.name, {});
  root->setTag("Car");
  root->setLayer(layers::kCar);
  Transform* t = &root->transform();
  auto* rb = root->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  auto* hull = root->AddComponent<BoxCollider>();
  hull->size = kHull;
  hull->center = {0, kHull.y / 2, 0};
  auto* ai = root->AddComponent<kits::VehicleAI>();
  ai->maxSpeed = kLaneSpeed;
  ai->brake = kBrake;
  ai->setRoute(wash ? washCarRoute() : fuelCarRoute());
  auto* engineSound = root->AddComponent<AudioSource>();
  engineSound->setClip(audio::Clips::get("CarEngine"));
  engineSound->setLoop(true);
  engineSound->setVolume(0.35f);
  auto* visit = root->AddComponent<CarManager>();
  visit->setEnabled(false);  // the spawner switches it on
  mapMarker(*root, "icon-car", Color(1, 1, 1, 1))->clampToEdge = false;

  body(look, t);

  // Ahead of the nose, longer than the car needs to brake from lane speed.
  constexpr float kSensorLength = 6;
  GameObject* sensor = point("Sensor", {0, 0.75f, kHull.z / 2 + kSensorLength / 2}, t);
  sensor->AddComponent<Rigidbody>()->isKinematic = true;
  auto* ahead = sensor->AddComponent<BoxCollider>();
  ahead->isTrigger = true;
  ahead->size = {1.8f, 1.2f, kSensorLength};
  sensor->AddComponent<CarSensor>();

  GameObject* d = driver(t);
  auto* inOut = d->AddComponent<CarInOut>();
  GameObject* door = point("Door", {-1.02f, 0.75f, 0.95f}, t);
  shape({.name = "DoorPanel", .position = {0, 0.1f, -0.6f}, .size = {0.06f, 0.75f, 1.2f}, .color = look.paint,
         .parent = &door->transform()});
  inOut->CarDoor = door;
  inOut->DrivePos = &point("DrivePos", kDriverSpot, t)->transform();

  // The tank under its flap.
  shape({.name = "CarTanki", .position = {-1.06f, 0.95f, kFillerZ}, .size = {0.12f, 0.26f, 0.26f},
         .color = kTyre, .body = Body::Solid, .tag = "CarTanki", .layer = layers::kInteractable, .parent = t});
  GameObject* flap = point("FillerFlap", kFlapPos, t, {-89.98f, 0, 0});
  shape({.name = "FlapPanel", .position = {0, 0.12f, 0}, .size = {0.03f, 0.26f, 0.26f}, .color = look.paint,
         .parent = &flap->transform()});
  GameObject* filler = shape({.name = "CarPetrolFiller", .mesh = MeshKind::Sphere, .position = {-0.12f, 0.12f, 0},
                              .size = {0.2f, 0.2f, 0.2f}, .color = kFillerGlow, .parent = &flap->transform(),
                              .unlit = true});
  filler->SetActive(false);

  ui::Image* timeFill = nullptr;
  GameObject* timer = timerBubble(t, timeFill);

  GameObject* nozzle = point("pumpAnimation", {-1.12f, 0.95f, kFillerZ}, t);
  GameObject* grip = point("Nozzle", {}, &nozzle->transform());
  shape({.name = "NozzleGrip", .position = {-0.18f, 0.05f, 0}, .size = {0.3f, 0.14f, 0.12f},
         .color = palette::kNozzle, .parent = &grip->transform()});
  shape({.name = "NozzleHose", .mesh = MeshKind::Cylinder, .position = {-0.35f, -0.3f, 0},
         .size = {0.08f, 0.6f, 0.08f}, .color = palette::kNozzle, .parent = &grip->transform()});
  grip->AddComponent<Animator>()->setController(nozzleClips());
  nozzle->SetActive(false);

  visit->Driver = d;
  visit->CarPetrolFiller = filler;
  visit->TimeFillImage = timeFill;
  visit->TimerBG = timer;
  visit->pumpAnimation = nozzle;
  if (wash) {
    visit->WashingCar = true;
    dressWashCar(*root, look.paint);
  }
  return root;
}

}  // namespace

const std::vector<Vec3>& fuelCarRoute() {
  static const std::vector<Vec3> route = {
      {34, 0, 63},  {45, 0, 69},  {50, 0, 78},  {58, 0, 84},  {64, 0, 90},   {64, 0, 108},
      {67, 0, 114}, {74, 0, 116}, {79, 0, 110}, {79, 0, 76},  {84, 0, 66},   {kEndPos.x + 10, 0, 63},
  };
  return route;
}

std::shared_ptr<const AnimatorController> driverClips() {
  static const auto clips = [] {
    auto c = std::make_shared<AnimatorController>();
    c->params = {{"CarOut", false}, {"Idle", false}, {"CarIn", false}, {"Drive", false}};
    const Vec3 beside{0, 0, 0};
    c->states = {
        {"Seated", 0, false, {}, {hold("Body", kSeat)}},
        {"CarOut", 1.6f, false, {{0, "CarDoorOpen"}, {1.3f, "CarDoorClose"}, {1.6f, "Idle"}},
         {slide("Body", kSeat, beside)}},
        {"Idle", 2.0f, true, {}, {hold("Body", beside)}},
        {"CarIn", 1.6f, false, {{0, "CarDoorOpen"}, {1.3f, "CarDoorClose"}, {1.6f, "Drive"}},
         {slide("Body", beside, kSeat)}},
        {"Drive", 0, false, {}, {hold("Body", kSeat)}},
    };
    c->transitions = {{"Seated", "CarOut", "CarOut", true},
                      {"CarOut", "Idle", "Idle", true},
                      {"Idle", "CarIn", "CarIn", true},
                      {"CarIn", "Drive", "Drive", true}};
    return std::shared_ptr<const AnimatorController>(c);
  }();
  return clips;
}

std::shared_ptr<const AnimatorController> nozzleClips() {
  static const auto clips = [] {
    auto c = std::make_shared<AnimatorController>();
    c->params = {{"PumpOut", false}};
    c->states = {{"In", 0, false, {}, {hold("", {0, 0, 0})}},
                 {"Out", 0.6f, false, {}, {slide("", {0, 0, 0}, {-0.35f, 0.1f, 0})}}};
    c->transitions = {{"In", "Out", "PumpOut", true}};
    return std::shared_ptr<const AnimatorController>(c);
  }();
  return clips;
}

std::vector<ObjectTemplate> fuelCarTemplates() {
  std::vector<ObjectTemplate> out;
  for (const CarLook& look : kLooks) out.push_back({look.name, [&look] { return buildCar(look); }});
  return out;
}

std::vector<ObjectTemplate> washCarTemplates() {
  std::vector<ObjectTemplate> out;
  for (const CarLook& look : kWashLooks) out.push_back({look.name, [&look] { return buildCar(look, true); }});
  return out;
}

void buildCars(StationRefs& r) {
  auto* spawner = point("CarSpawnHandler", {})->AddComponent<CarSpawnHandler>();
  spawner->Cars = fuelCarTemplates();
  spawner->WashCars = washCarTemplates();
  spawner->Pos = r.carSpawn ? &r.carSpawn->transform() : nullptr;
}

}  // namespace scenes::station
