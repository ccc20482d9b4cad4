// The customer cars: four body types in several colours (hatchback, sedan, pickup, van,
// with windows, lights, bumpers and wheels with hubs), each with its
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
#include "scenes/station/hand_tools.h"
#include "scenes/station/hose.h"
#include "scenes/station/layout.h"
#include "scenes/station/wash_areas.h"

namespace scenes::station {

using namespace engine;

namespace {

// Chooses the upper body in body(). A new value needs its own case there, or the car comes out as
// a bare hull on wheels.
enum class Build { Sedan, Hatchback, Pickup, Van };

// The name serves both as the template's key and as the name of the car's root object.
struct CarLook {
  const char* name;
  Build build;
  Color paint;
};

// The templates keep references to these entries, so the table has to live for the whole run.
// Their order here is the order of the spawner's list.
constexpr CarLook kLooks[] = {
    {"RedSedan", Build::Sedan, {0.80f, 0.12f, 0.10f, 1}},
    {"BlueHatchback", Build::Hatchback, {0.15f, 0.35f, 0.80f, 1}},
    {"YellowPickup", Build::Pickup, {0.95f, 0.75f, 0.10f, 1}},
    {"WhiteVan", Build::Van, {0.90f, 0.90f, 0.88f, 1}},
    {"GreenSedan", Build::Sedan, {0.18f, 0.50f, 0.30f, 1}},
    {"SilverHatchback", Build::Hatchback, {0.70f, 0.72f, 0.75f, 1}},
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
constexpr Color kLampGlow{0.9f, 0.85f, 0.6f, 1};
constexpr Color kTailLamp{0.65f, 0.08f, 0.06f, 1};
constexpr Color kTailGlow{0.8f, 0.05f, 0.03f, 1};
constexpr Color kTrim{0.16f, 0.16f, 0.17f, 1};
constexpr Color kHub{0.72f, 0.73f, 0.75f, 1};
constexpr Color kSkin{0.85f, 0.65f, 0.50f, 1};
constexpr Color kShirt{0.20f, 0.55f, 0.35f, 1};
constexpr Color kFillerGlow{1.0f, 0.85f, 0.1f, 1};
constexpr Color kTimerBack{0.1f, 0.1f, 0.12f, 0.75f};
constexpr Color kTimerFill{0.3f, 0.9f, 0.35f, 1};

// Only the lower part of the car is solid: the box ends at 1.5 m, while a sedan's roof reaches
// about 1.65 m and a van's 2.16 m.
constexpr Vec3 kHull{2, 1.5f, 4.2f};     // the car's solid box, from the ground up
constexpr float kLaneSpeed = 10;         // m/s
// Raising the lane speed or lowering the brake lengthens the halt, and the sensor's length in
// buildCar must then grow with it.
constexpr float kBrake = 10;             // m/s², a halt from lane speed in 5 m
constexpr Vec3 kDriverSpot{-1.45f, 0, 0.4f};  // beside the driver's door, car space
// Added to the driver's spot this gives x -0.5, the left half of the cabin. Move the spot and the
// seat moves too.
constexpr Vec3 kSeat{0.95f, 0, 0};            // the seat, seen from the driver's spot
// The filler sits on the front wing of the driver's side, which faces the pump; a car
// halted by the pump zone stands with it level with the nozzle.
constexpr float kFillerZ = 1.5f;
// This is the hinge. The panel's middle is 0.12 away from it, so with the flap turned down along
// the car it lies at z 1.5, right over the tank.
constexpr Vec3 kFlapPos{-1.14f, 0.95f, kFillerZ + 0.12f};

// One key, so the part stays put for the whole state. Paths are relative to the object that
// carries the animator.
PoseTrack hold(const char* path, Vec3 p) { return PoseTrack{path, true, false, {{0, p, {}}}}; }
PoseTrack slide(const char* path, Vec3 a, Vec3 b) { return PoseTrack{path, true, false, {{0, a, {}}, {1, b, {}}}}; }

// The cabin: glass all round under a painted roof, with pillars at its corners and a
// raked windscreen. `z` is its centre, `len` its length along the car.
void cabin(Transform* t, Color paint, float z, float len, float height, float base) {
  // Height of the glass's middle. For the sedan, base 1 and height 0.58 give 1.29, and the roof's
  // underside at 1.575 dips slightly into the glass, so no gap shows.
  const float y = base + height / 2;
  shape({.name = "Cabin", .position = {0, y, z}, .size = {1.76f, height, len}, .color = kGlassTint, .parent = t});
  shape({.name = "Roof", .position = {0, base + height + 0.03f, z}, .size = {1.8f, 0.07f, len - 0.2f}, .color = paint,
         .parent = t});
  // Taking the pillar's own 0.12 off the length sets its outer face level with the end of the
  // glass: a 2 m cabin has its pillars 0.94 m either side of the centre.
  for (float x : {-0.86f, 0.86f})
    for (float dz : {-0.5f, 0.5f})
      shape({.name = "Pillar", .position = {x, y, z + dz * (len - 0.12f)}, .size = {0.07f, height, 0.12f},
             .color = paint, .parent = t});
  // The windscreen leans back over the bonnet.
  shape({.name = "Windscreen", .position = {0, base + height * 0.45f, z + len / 2 + 0.18f},
         .size = {1.7f, height * 0.95f, 0.05f}, .color = kGlassTint, .euler = {-35, 0, 0}, .parent = t});
}

// Builds the looks alone, in car space: the origin is on the ground and the nose points along +z.
// The collision box is set in buildCar.
void body(const CarLook& look, Transform* t) {
  const Color paint = look.paint;
  const bool van = look.build == Build::Van;
  // It spans 0.3 to 1.0 m in height, which is why the cabins below are given a base of 1.0.
  shape({.name = "Hull", .position = {0, 0.65f, 0}, .size = {2, 0.7f, 4.2f}, .color = paint, .parent = t,
         .shadesSky = true});
  switch (look.build) {
    case Build::Sedan:  // bonnet, cabin and boot in three
      // The glass runs from z -1.15 to 0.85, leaving 1.25 m of bonnet and 0.95 m of boot on the
      // 4.2 m hull.
      cabin(t, paint, -0.15f, 2.0f, 0.58f, 1.0f);
      break;
    case Build::Hatchback:  // a short bonnet and the cabin to the tail
      cabin(t, paint, -0.55f, 2.7f, 0.66f, 1.0f);
      shape({.name = "Spoiler", .position = {0, 1.66f, -1.95f}, .size = {1.6f, 0.05f, 0.3f}, .color = paint,
             .parent = t});
      break;
    case Build::Pickup:  // a cab, and an open bed behind it
      cabin(t, paint, 0.55f, 1.5f, 0.66f, 1.0f);
      for (float x : {-0.95f, 0.95f})
        shape({.name = "BedRail", .position = {x, 1.15f, -1.25f}, .size = {0.1f, 0.3f, 1.7f}, .color = paint,
               .parent = t});
      shape({.name = "Tailgate", .position = {0, 1.15f, -2.05f}, .size = {2, 0.3f, 0.1f}, .color = paint, .parent = t});
      // Its top is 2 cm above the hull, so the dark floor covers the paint instead of sharing its
      // surface.
      shape({.name = "BedFloor", .position = {0, 1.01f, -1.25f}, .size = {1.8f, 0.02f, 1.7f}, .color = kTrim,
             .parent = t});
      break;
    case Build::Van:  // one tall box with a short nose
      // The van does without cabin(): its box is painted, so its windows are separate panes laid
      // on the outside.
      shape({.name = "Cabin", .position = {0, 1.55f, -0.35f}, .size = {2, 1.1f, 3.5f}, .color = paint, .parent = t});
      shape({.name = "Roof", .position = {0, 2.13f, -0.35f}, .size = {1.9f, 0.06f, 3.3f}, .color = paint, .parent = t});
      shape({.name = "Windscreen", .position = {0, 1.6f, 1.55f}, .size = {1.8f, 0.8f, 0.05f}, .color = kGlassTint,
             .euler = {-25, 0, 0}, .parent = t});
      // The box's sides are at 1.0 and these panes reach 1.015. Set level with the side, they
      // would flicker against the paint.
      for (float x : {-1.005f, 1.005f}) {
        shape({.name = "SideWindow", .position = {x, 1.75f, 1.0f}, .size = {0.02f, 0.5f, 0.8f}, .color = kGlassTint,
               .parent = t});
        shape({.name = "SideStripe", .position = {x, 1.2f, -0.5f}, .size = {0.02f, 0.12f, 3.0f}, .color = kTrim,
               .parent = t});
      }
      break;
  }
  // Bumpers, grille, mirrors.
  for (float z : {-2.12f, 2.12f})
    shape({.name = "Bumper", .position = {0, 0.42f, z}, .size = {2.04f, 0.22f, 0.14f}, .color = kTrim, .parent = t});
  shape({.name = "Grille", .position = {0, 0.72f, 2.105f}, .size = {0.8f, 0.22f, 0.02f}, .color = kTrim, .parent = t});
  // The van's mirrors go higher and further forward, to match its taller, more forward windscreen.
  for (float x : {-1.06f, 1.06f})
    shape({.name = "Mirror", .position = {x, van ? 1.45f : 1.12f, van ? 1.35f : 0.75f}, .size = {0.14f, 0.12f, 0.08f},
           .color = paint, .parent = t});
  // Wheels: a tyre with its hub.
  for (float x : {-0.92f, 0.92f})
    for (float z : {-1.35f, 1.35f}) {
      // A cylinder stands upright, so a quarter turn about z lays its axle across the car. The
      // centre height equals the radius, 0.35, which puts the tyre on the ground.
      shape({.name = "Wheel", .mesh = MeshKind::Cylinder, .position = {x, 0.35f, z}, .size = {0.7f, 0.26f, 0.7f},
             .color = kTyre, .euler = {0, 0, 90}, .parent = t});
      shape({.name = "Hub", .mesh = MeshKind::Cylinder, .position = {x * 1.09f, 0.35f, z}, .size = {0.36f, 0.06f, 0.36f},
             .color = kHub, .euler = {0, 0, 90}, .parent = t});
    }
  // Lights: white ahead, red behind; they glow at night, and the car throws its beam ahead.
  for (float x : {-0.68f, 0.68f}) {
    shape({.name = "Headlight", .position = {x, 0.78f, 2.11f}, .size = {0.42f, 0.16f, 0.04f}, .color = kLamp,
           .parent = t, .unlit = true, .nightGlow = kLampGlow});
    shape({.name = "Taillight", .position = {x, 0.82f, -2.11f}, .size = {0.36f, 0.14f, 0.04f}, .color = kTailLamp,
           .parent = t, .nightGlow = kTailGlow});
  }
  // One beam serves both headlights. Tilted 10 degrees down from 0.8 m, its middle meets the
  // ground about 4.5 m ahead.
  lamp({.name = "HeadlightBeam", .position = {0, 0.8f, 2.3f}, .euler = {10, 0, 0}, .parent = t,
        .color = {1.0f, 0.95f, 0.82f, 1}, .intensity = 3.5f, .range = 18, .spotAngle = 70});
}

// The Driver object stays beside the door while the clips move only its child "Body" between seat
// and ground. The capsule therefore stands at the outside spot even when the figure is seated.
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
  // Half the height, so the capsule's foot is at ground level.
  capsule->center = {0, 0.9f, 0};
  capsule->setEnabled(false);  // on only while the driver stands outside
  d->AddComponent<Animator>()->setController(driverClips());
  return d;
}

// The countdown bubble over the car: a world-space canvas that turns to the camera.
GameObject* timerBubble(Transform* car, ui::Image*& fill) {
  GameObject* bubble = point("TimerBG", {0, 2.7f, 0}, car);
  // Canvas units become metres here: 110 units at 0.012 make a bubble 1.32 m across.
  bubble->transform().setLocalScale({0.012f, 0.012f, 0.012f});
  bubble->AddComponent<ui::Canvas>()->renderMode = ui::RenderMode::WorldSpace;
  bubble->AddComponent<ui::RectTransform>()->sizeDelta = {110, 110};
  bubble->AddComponent<CanvosPos>();
  image("TimerBack", bubble->transform(), {{0.5f, 0.5f}, {110, 110}}, kTimerBack, "circle");
  // Handed back through the reference so that buildCar can pass it to the car's manager. It is 10
  // units smaller than the backing, which leaves a dark rim of 5.
  fill = image("TimeFillImage", bubble->transform(), {{0.5f, 0.5f}, {100, 100}}, kTimerFill, "ring");
  fill->type = ui::ImageType::Filled;
  fill->fillMethod = ui::FillMethod::Radial360;
  fill->fillOrigin = ui::Origin360Top;
  // The ring starts empty and fills from the top.
  fill->fillAmount = 0;
  return bubble;
}

// Builds a complete car and returns its root. The wash flag changes the route, marks the visit as
// a wash and adds the dressing; all else is common to both kinds.
GameObject* buildCar(const CarLook& look, bool wash = false) {
  GameObject* root = point(look.name, {});
  root->setTag("Car");
  root->setLayer(layers::kCar);
  Transform* t = &root->transform();
  auto* rb = root->AddComponent<Rigidbody>();
  // Kinematic, so gravity and collisions do not push the car; it is moved along its route.
  rb->isKinematic = true;
  auto* hull = root->AddComponent<BoxCollider>();
  hull->size = kHull;
  hull->center = {0, kHull.y / 2, 0};
  auto* ai = root->AddComponent<kits::VehicleAI>();
  ai->maxSpeed = kLaneSpeed;
  ai->brake = kBrake;
  // Both kinds drive with the same speed and brake, and only the route differs.
  ai->setRoute(wash ? washCarRoute() : fuelCarRoute());
  auto* engineSound = root->AddComponent<AudioSource>();
  engineSound->setClip(audio::Clips::get("CarEngine"));
  engineSound->setLoop(true);
  engineSound->setVolume(0.35f);
  auto* visit = root->AddComponent<CarManager>();
  // The manager's references are filled in only at the end of this function, so it must not run
  // before then.
  visit->setEnabled(false);  // the spawner switches it on
  mapMarker(*root, "icon-car", Color(1, 1, 1, 1))->clampToEdge = false;

  body(look, t);

  // Ahead of the nose, longer than the car needs to brake from lane speed.
  constexpr float kSensorLength = 6;
  // The box starts at the nose, z 2.1, and ends at 8.1. A halt from lane speed takes 5 m, so 1 m
  // is left over.
  GameObject* sensor = point("Sensor", {0, 0.75f, kHull.z / 2 + kSensorLength / 2}, t);
  // A body of its own keeps this trigger apart from the car's solid hull.
  sensor->AddComponent<Rigidbody>()->isKinematic = true;
  auto* ahead = sensor->AddComponent<BoxCollider>();
  ahead->isTrigger = true;
  // A little narrower than the 2 m hull, so things just beside the lane are not picked up.
  ahead->size = {1.8f, 1.2f, kSensorLength};
  sensor->AddComponent<CarSensor>();

  GameObject* d = driver(t);
  auto* inOut = d->AddComponent<CarInOut>();
  // The point is the hinge at the door's front edge. The panel is 1.2 m long and shifted back by
  // 0.6, so turning the point swings the door from its front.
  GameObject* door = point("Door", {-1.02f, 0.75f, 0.95f}, t);
  shape({.name = "DoorPanel", .position = {0, 0.1f, -0.6f}, .size = {0.06f, 0.75f, 1.2f}, .color = look.paint,
         .parent = &door->transform()});
  inOut->CarDoor = door;
  // A marker fixed to the car at the driver's starting place, so the spot stays known if the
  // driver is moved.
  inOut->DrivePos = &point("DrivePos", kDriverSpot, t)->transform();

  // The tank under its flap.
  shape({.name = "CarTanki", .position = {-1.06f, 0.95f, kFillerZ}, .size = {0.12f, 0.26f, 0.26f},
         .color = kTyre, .body = Body::Solid, .tag = "CarTanki", .layer = layers::kInteractable, .parent = t});
  // The closed pose: the panel lies back over the tank, and turning the hinge towards 0 stands it
  // upright.
  GameObject* flap = point("FillerFlap", kFlapPos, t, {-89.98f, 0, 0});
  shape({.name = "FlapPanel", .position = {0, 0.12f, 0}, .size = {0.03f, 0.26f, 0.26f}, .color = look.paint,
         .parent = &flap->transform()});
  // As a child of the flap, the glowing marker turns with it. It starts hidden, and the manager
  // gets it below.
  GameObject* filler = shape({.name = "CarPetrolFiller", .mesh = MeshKind::Sphere, .position = {-0.12f, 0.12f, 0},
                              .size = {0.2f, 0.2f, 0.2f}, .color = kFillerGlow, .parent = &flap->transform(),
                              .unlit = true});
  filler->SetActive(false);

  ui::Image* timeFill = nullptr;
  GameObject* timer = timerBubble(t, timeFill);

  // Two levels are needed: this one holds the place at the filler, and the animator sits on the
  // child. The clips set positions around zero, so on this object they would pull the nozzle to
  // the car's origin.
  GameObject* nozzle = point("pumpAnimation", {-1.12f, 0.95f, kFillerZ}, t);
  GameObject* grip = point("Nozzle", {}, &nozzle->transform());
  // The pump's nozzle, its spout in the filler, its hose back to the pump.
  GameObject* model = point("NozzleModel", {-0.27f, 0.07f, 0}, &grip->transform(), {0, 0, 20});
  Transform& hoseEnd = nozzleModel(model->transform());
  // The pump is not part of the car, so the hose's other end is given by name; renaming that
  // outlet means changing it here.
  addHose(*model, &hoseEnd, 3.2f)->fromName = "PumpHoseOutlet";
  grip->AddComponent<Animator>()->setController(nozzleClips());
  // Hidden until the manager, which gets it below, has a use for it.
  nozzle->SetActive(false);

  visit->Driver = d;
  visit->CarPetrolFiller = filler;
  visit->TimeFillImage = timeFill;
  visit->TimerBG = timer;
  visit->pumpAnimation = nozzle;
  // Comes after body(), so the dressing goes onto a finished car, and it is given the car's own
  // paint colour.
  if (wash) {
    visit->WashingCar = true;
    dressWashCar(*root, look.paint);
  }
  return root;
}

}  // namespace

// Built on the first call and shared by reference. The way starts and ends at z 63: in along x 64,
// round the far end near z 116, back along x 79, and out to 10 m past the end position.
const std::vector<Vec3>& fuelCarRoute() {
  static const std::vector<Vec3> route = {
      {34, 0, 63},  {45, 0, 69},  {50, 0, 78},  {58, 0, 84},  {64, 0, 90},   {64, 0, 108},
      {67, 0, 114}, {74, 0, 116}, {79, 0, 110}, {79, 0, 76},  {84, 0, 66},   {kEndPos.x + 10, 0, 63},
  };
  return route;
}

// One set of clips, built once and shared read-only by all drivers. The states form a single chain
// from Seated to Drive with no way back, so one run covers one visit.
std::shared_ptr<const AnimatorController> driverClips() {
  static const auto clips = [] {
    auto c = std::make_shared<AnimatorController>();
    // All start false, so the driver stays in Seated until "CarOut" is set.
    c->params = {{"CarOut", false}, {"Idle", false}, {"CarIn", false}, {"Drive", false}};
    const Vec3 beside{0, 0, 0};
    // The events of CarOut and CarIn fit their 1.6 s: the door opens at 0 and closes at 1.3, and
    // the last event, at the very end, has the name of the parameter that leads to the next state.
    // Shorten a state and its events must move too.
    c->states = {
        {"Seated", 0, false, {}, {hold("Body", kSeat)}},
        {"CarOut", 1.6f, false, {{0, "CarDoorOpen"}, {1.3f, "CarDoorClose"}, {1.6f, "Idle"}},
         {slide("Body", kSeat, beside)}},
        {"Idle", 2.0f, true, {}, {hold("Body", beside)}},
        {"CarIn", 1.6f, false, {{0, "CarDoorOpen"}, {1.3f, "CarDoorClose"}, {1.6f, "Drive"}},
         {slide("Body", beside, kSeat)}},
        {"Drive", 0, false, {}, {hold("Body", kSeat)}},
    };
    // Each entry gives the state left, the state entered and the parameter that allows it.
    // Changing a state's name means changing it here as well.
    c->transitions = {{"Seated", "CarOut", "CarOut", true},
                      {"CarOut", "Idle", "Idle", true},
                      {"Idle", "CarIn", "CarIn", true},
                      {"CarIn", "Drive", "Drive", true}};
    return std::shared_ptr<const AnimatorController>(c);
  }();
  return clips;
}

// Also built once and shared. "Out" draws the nozzle 0.35 m away from the car's side and 0.1 m up
// in 0.6 s, and nothing leads back to "In".
std::shared_ptr<const AnimatorController> nozzleClips() {
  static const auto clips = [] {
    auto c = std::make_shared<AnimatorController>();
    c->params = {{"PumpOut", false}};
    // The empty path means the animator's own object, here the grip, where the driver's clips name
    // a child.
    c->states = {{"In", 0, false, {}, {hold("", {0, 0, 0})}},
                 {"Out", 0.6f, false, {}, {slide("", {0, 0, 0}, {-0.35f, 0.1f, 0})}}};
    c->transitions = {{"In", "Out", "PumpOut", true}};
    return std::shared_ptr<const AnimatorController>(c);
  }();
  return clips;
}

// Gives names and builders only; no car exists until a template's function is called, and each
// call builds a new one.
std::vector<ObjectTemplate> fuelCarTemplates() {
  std::vector<ObjectTemplate> out;
  // The function refers to the table entry and not to a local copy, so it stays valid after this
  // loop ends.
  for (const CarLook& look : kLooks) out.push_back({look.name, [&look] { return buildCar(look); }});
  return out;
}

std::vector<ObjectTemplate> washCarTemplates() {
  std::vector<ObjectTemplate> out;
  // The true makes it a wash car, with the wash route and the dressing.
  for (const CarLook& look : kWashLooks) out.push_back({look.name, [&look] { return buildCar(look, true); }});
  return out;
}

// The spawn point must already be in the refs when this is called; without it the spawner's
// position is left null.
void buildCars(StationRefs& r) {
  auto* spawner = point("CarSpawnHandler", {})->AddComponent<CarSpawnHandler>();
  spawner->Cars = fuelCarTemplates();
  spawner->WashCars = washCarTemplates();
  spawner->Pos = r.carSpawn ? &r.carSpawn->transform() : nullptr;
}

}  // namespace scenes::station
