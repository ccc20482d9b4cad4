// The shop's customers: four looks on the pedestrian figure (two men, two women, of
// different builds and colours), each a walker on the navigation mesh, with a countdown
// bubble and a thank-you bubble over its head; the spawner that sends them and the shared
// queue flags.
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
#include "scenes/station/people.h"
#include "scenes/station/shop_areas.h"

namespace scenes::station {

using namespace engine;

namespace {

struct CustomerLook {
  const char* name;
  PersonLook person;
  float patience;  // seconds at the counter
};

constexpr CustomerLook kLooks[] = {
    {"CustomerTallMan",
     {{0.20f, 0.45f, 0.80f, 1}, {0.20f, 0.22f, 0.30f, 1}, {0.85f, 0.66f, 0.52f, 1}, {0.20f, 0.14f, 0.10f, 1}, 1.85f,
      0.50f},
     40},
    {"CustomerStockyMan",
     {{0.85f, 0.35f, 0.15f, 1}, {0.35f, 0.30f, 0.22f, 1}, {0.55f, 0.38f, 0.26f, 1}, {0.08f, 0.08f, 0.08f, 1}, 1.70f,
      0.62f},
     45},
    {"CustomerWoman",
     {{0.80f, 0.25f, 0.55f, 1}, {0.25f, 0.25f, 0.55f, 1}, {0.92f, 0.74f, 0.62f, 1}, {0.55f, 0.30f, 0.12f, 1}, 1.68f,
      0.44f, true},
     40},
    {"CustomerTallWoman",
     {{0.25f, 0.70f, 0.55f, 1}, {0.15f, 0.15f, 0.15f, 1}, {0.70f, 0.50f, 0.36f, 1}, {0.90f, 0.80f, 0.45f, 1}, 1.78f,
      0.46f, true},
     50},
};

constexpr float kWalkSpeed = 1.8f;  // m/s, an easy pace
constexpr float kRadius = 0.3f;
constexpr Color kBubbleBack{0.1f, 0.1f, 0.12f, 0.75f};
constexpr Color kTimerFill{0.3f, 0.9f, 0.35f, 1};
constexpr Color kThanksBack{1, 1, 1, 0.92f};
constexpr Color kThanksText{0.1f, 0.45f, 0.2f, 1};
// Over the head: the countdown (first child) and the thank-you bubble (second child), each a
// world-space canvas that turns to the camera.
void bubbles(const CustomerLook& look, Transform* root, CustomerHandler& c) {
  GameObject* holder = point("Bubbles", {0, look.person.height + 0.45f, 0}, root);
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
  capsule->height = look.person.height;
  capsule->center = {0, look.person.height / 2, 0};
  auto* agent = root->AddComponent<NavMeshAgent>();
  agent->speed = kWalkSpeed;
  agent->angularSpeed = 360;
  agent->acceleration = 8;
  root->AddComponent<Animator>()->setController(personClips());
  personFigure(root->transform(), look.person);
  auto* c = root->AddComponent<CustomerHandler>();
  c->TotalTime = look.patience;
  c->Female = look.person.female;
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
