// The shop's customers: four looks (two men, two women, of different builds and colours),
// each a walker on the navigation mesh with legs and arms that swing while it walks, a
// countdown bubble and a thank-you bubble over its head; the spawner that sends them and
// the shared queue flags.
#include <string>

#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "game/core/hud/canvos_pos.h"
#include "game/shop/customer_handler.h"
#include "game/shop/customer_spawn_handler.h"
#include "game/shop/shop_position_manager.h"
#include "scenes/common/icons.h"
#include "scenes/common/shapes.h"
#include "scenes/common/widgets.h"
#include "scenes/station/layout.h"
#include "scenes/station/shop_areas.h"

namespace scenes::station {

using namespace engine;

namespace {

struct CustomerLook {
  const char* name;
  bool female;
  float height;  // of the whole figure, metres
  float girth;   // torso width
  Color shirt, trousers, skin, hair;
  float patience;  // seconds at the counter
};

constexpr CustomerLook kLooks[] = {
    {"CustomerTallMan", false, 1.85f, 0.50f, {0.20f, 0.45f, 0.80f, 1}, {0.20f, 0.22f, 0.30f, 1},
     {0.85f, 0.66f, 0.52f, 1}, {0.20f, 0.14f, 0.10f, 1}, 40},
    {"CustomerStockyMan", false, 1.70f, 0.62f, {0.85f, 0.35f, 0.15f, 1}, {0.35f, 0.30f, 0.22f, 1},
     {0.55f, 0.38f, 0.26f, 1}, {0.08f, 0.08f, 0.08f, 1}, 45},
    {"CustomerWoman", true, 1.68f, 0.44f, {0.80f, 0.25f, 0.55f, 1}, {0.25f, 0.25f, 0.55f, 1},
     {0.92f, 0.74f, 0.62f, 1}, {0.55f, 0.30f, 0.12f, 1}, 40},
    {"CustomerTallWoman", true, 1.78f, 0.46f, {0.25f, 0.70f, 0.55f, 1}, {0.15f, 0.15f, 0.15f, 1},
     {0.70f, 0.50f, 0.36f, 1}, {0.90f, 0.80f, 0.45f, 1}, 50},
};

constexpr float kWalkSpeed = 1.8f;  // m/s, an easy pace
constexpr float kRadius = 0.3f;
constexpr Color kBubbleBack{0.1f, 0.1f, 0.12f, 0.75f};
constexpr Color kTimerFill{0.3f, 0.9f, 0.35f, 1};
constexpr Color kThanksBack{1, 1, 1, 0.92f};
constexpr Color kThanksText{0.1f, 0.45f, 0.2f, 1};
constexpr float kSwing = 28;  // degrees of a leg's swing either way

PoseTrack swing(const char* path, float from, float to) {
  return PoseTrack{path, false, true, {{0, {}, {from, 0, 0}}, {0.5f, {}, {to, 0, 0}}, {1, {}, {from, 0, 0}}}};
}
PoseTrack still(const char* path) { return PoseTrack{path, false, true, {{0, {}, {}}}}; }

// Idle stands, Walk swings legs and arms in opposition while "Walk" is set.
std::shared_ptr<const AnimatorController> walkerClips() {
  static const auto clips = [] {
    auto c = std::make_shared<AnimatorController>();
    c->params = {{"Walk", false}};
    const char* limbs[] = {"Body/LegL", "Body/LegR", "Body/ArmL", "Body/ArmR"};
    AnimState idle{"Idle", 0, false, {}, {}};
    for (const char* l : limbs) idle.tracks.push_back(still(l));
    AnimState walk{"Walk", 0.9f, true, {}, {}};
    walk.tracks = {swing(limbs[0], kSwing, -kSwing), swing(limbs[1], -kSwing, kSwing),
                   swing(limbs[2], -kSwing * 0.8f, kSwing * 0.8f), swing(limbs[3], kSwing * 0.8f, -kSwing * 0.8f)};
    c->states = {idle, walk};
    c->transitions = {{"Idle", "Walk", "Walk", true}, {"Walk", "Idle", "Walk", false}};
    return std::shared_ptr<const AnimatorController>(c);
  }();
  return clips;
}

// A limb hangs from a pivot at its top, so turning the pivot swings it.
void limb(Transform* body, const char* name, Vec3 pivot, Vec3 size, Color c) {
  GameObject* p = point(name, pivot, body);
  shape({.name = std::string(name) + "Mesh", .mesh = MeshKind::Capsule, .position = {0, -size.y / 2, 0},
         .size = size, .color = c, .parent = &p->transform()});
}

void figure(const CustomerLook& look, Transform* root) {
  GameObject* body = point("Body", {}, root);
  Transform* b = &body->transform();
  const float h = look.height;
  const float legLength = h * 0.47f, hip = legLength, shoulder = h * 0.80f;
  const float torso = shoulder - hip + 0.08f;
  limb(b, "LegL", {-look.girth * 0.25f, hip, 0}, {0.17f, legLength, 0.17f}, look.trousers);
  limb(b, "LegR", {look.girth * 0.25f, hip, 0}, {0.17f, legLength, 0.17f}, look.trousers);
  limb(b, "ArmL", {-look.girth * 0.5f - 0.07f, shoulder, 0}, {0.13f, h * 0.36f, 0.13f}, look.shirt);
  limb(b, "ArmR", {look.girth * 0.5f + 0.07f, shoulder, 0}, {0.13f, h * 0.36f, 0.13f}, look.shirt);
  shape({.name = "Torso", .position = {0, hip + torso / 2 - 0.04f, 0}, .size = {look.girth, torso, 0.28f},
         .color = look.shirt, .parent = b});
  if (look.female)  // a skirt over the hips
    shape({.name = "Skirt", .mesh = MeshKind::Cylinder, .position = {0, hip - 0.12f, 0},
           .size = {look.girth + 0.12f, 0.34f, 0.4f}, .color = look.trousers, .parent = b});
  const float headY = shoulder + 0.17f;
  shape({.name = "Head", .mesh = MeshKind::Sphere, .position = {0, headY, 0}, .size = {0.26f, 0.28f, 0.26f},
         .color = look.skin, .parent = b});
  shape({.name = "Hair", .mesh = MeshKind::Sphere, .position = {0, headY + 0.05f, -0.03f},
         .size = {0.28f, 0.22f, 0.28f}, .color = look.hair, .parent = b});
  if (look.female)  // long hair down the back
    shape({.name = "HairLong", .position = {0, headY - 0.12f, -0.12f}, .size = {0.26f, 0.34f, 0.07f},
           .color = look.hair, .parent = b});
  // A nose, so the way it faces shows.
  shape({.name = "Nose", .position = {0, headY, 0.13f}, .size = {0.05f, 0.06f, 0.06f}, .color = look.skin,
         .parent = b});
}

// Over the head: the countdown (first child) and the thank-you bubble (second child), each a
// world-space canvas that turns to the camera.
void bubbles(const CustomerLook& look, Transform* root, CustomerHandler& c) {
  GameObject* holder = point("Bubbles", {0, look.height + 0.45f, 0}, root);
  GameObject* timer = point("TimerImage", {}, &holder->transform());
  timer->transform().setLocalScale({0.008f, 0.008f, 0.008f});
  timer->AddComponent<ui::Canvas>()->renderMode = ui::RenderMode::WorldSpace;
  timer->AddComponent<ui::RectTransform>()->sizeDelta = {100, 100};
  timer->AddComponent<CanvosPos>();
  image("TimerBack", timer->transform(), {{0.5f, 0.5f}, {100, 100}}, kBubbleBack, "circle");
  ui::Image* fill = image("FillImage", timer->transform(), {{0.5f, 0.5f}, {90, 90}}, kTimerFill, "ring");
  fill->type = ui::ImageType::Filled;
  fill->fillMethod = ui::FillMethod::Radial360;
  fill->fillOrigin = ui::Origin360Top;
  fill->fillAmount = 0;

  GameObject* thanks = point("ThankYou", {0, 0.1f, 0}, &holder->transform());
  thanks->transform().setLocalScale({0.006f, 0.006f, 0.006f});
  thanks->AddComponent<ui::Canvas>()->renderMode = ui::RenderMode::WorldSpace;
  thanks->AddComponent<ui::RectTransform>()->sizeDelta = {220, 80};
  thanks->AddComponent<CanvosPos>();
  // Its own picture is the background; its first child holds the words the sale writes.
  auto* back = thanks->AddComponent<ui::Image>();
  back->color = kThanksBack;
  back->sprite = ui::Sprites::get("rounded");
  text("ThankYouText", thanks->transform(), {{0.5f, 0.5f}, {210, 70}}, "",
       {.fontSize = 34, .color = kThanksText, .bold = true});
  thanks->SetActive(false);

  c.TimerImage = timer;
  c.FillImage = fill;
}

GameObject* buildCustomer(const CustomerLook& look) {
  GameObject* root = point("Customer", {});
  root->setTag("Customer");
  root->setLayer(layers::kInteractable);
  auto* capsule = root->AddComponent<CapsuleCollider>();
  capsule->radius = kRadius;
  capsule->height = look.height;
  capsule->center = {0, look.height / 2, 0};
  auto* agent = root->AddComponent<NavMeshAgent>();
  agent->speed = kWalkSpeed;
  agent->angularSpeed = 360;
  agent->acceleration = 8;
  root->AddComponent<Animator>()->setController(walkerClips());
  figure(look, &root->transform());
  auto* c = root->AddComponent<CustomerHandler>();
  c->TotalTime = look.patience;
  c->Female = look.female;
  c->CounterYaw = kCounterFacingYaw;
  bubbles(look, &root->transform(), *c);
  mapMarker(*root, "icon-customer", Color(0.55f, 0.9f, 1, 1))->clampToEdge = false;
  return root;
}

}  // namespace

std::vector<ObjectTemplate> customerTemplates() {
  std::vector<ObjectTemplate> out;
  for (const CustomerLook& look : kLooks) out.push_back({look.name, [&look] { return buildCustomer(look); }});
  return out;
}

void buildCustomers(StationRefs& r) {
  GameObject* manager = point("CustomerSpawnHandler", {});
  auto* spawner = manager->AddComponent<CustomerSpawnHandler>();
  spawner->Customers = customerTemplates();
  for (size_t i = 0; i < std::size(kCustomerSpawnPos); ++i)
    spawner->Pos.emplace_back(&point("CustomerSpawnPos" + std::to_string(i + 1), kCustomerSpawnPos[i])->transform());
  manager->AddComponent<ShopPositionManager>();
  (void)r;
}

}  // namespace scenes::station
