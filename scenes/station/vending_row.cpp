// The row of vending machines in front of the shop: three machines of their own looks and
// prices on their plinths, each with a door panel the player collects from and a coin
// token over it, the three spots where its customers stand, and, while it is not bought,
// a for-sale spot whose zone offers the machine. The machines' manager, with the place
// customers come from and walk off to, is made here too; the offer panel and the
// customers are wired once the HUD exists.
#include <string>

#include "engine/ui/ui.h"
#include "game/core/hud/canvos_pos.h"
#include "game/vending/machine_token_door.h"
#include "game/vending/vending_machine_handler.h"
#include "game/vending/vending_trigger_handler.h"
#include "scenes/common/icons.h"
#include "scenes/common/shapes.h"
#include "scenes/common/widgets.h"
#include "scenes/station/areas.h"
#include "scenes/station/layout.h"

namespace scenes::station {

using namespace engine;

namespace {

// A name or text built from a prefix and a number (appended, as GCC 12 misreads `"x" + string`).
std::string named(const char* prefix, int n) { return std::string(prefix).append(std::to_string(n)); }

constexpr Color kCoinGold{1.0f, 0.8f, 0.15f, 1};
constexpr Color kCoinRim{0.75f, 0.5f, 0.05f, 1};
constexpr Color kTokenBack{0.1f, 0.1f, 0.12f, 0.8f};
constexpr Color kDark{0.1f, 0.1f, 0.12f, 1};
constexpr Color kCup{0.97f, 0.97f, 0.95f, 1};
constexpr Color kSignLight{1.0f, 0.92f, 0.45f, 1};

// The machine's front is its south face; decorations sit just in front of the door panel.
constexpr float kFront = -0.56f;

void drinksFront(Transform* t) {
  shape({.name = "DrinksWindow", .position = {-0.15f, 0.3f, kFront}, .size = {0.85f, 1.2f, 0.02f},
         .color = palette::kGlass, .parent = t});
  const Color bottles[] = {{0.9f, 0.1f, 0.1f}, {0.1f, 0.7f, 0.2f}, {0.95f, 0.55f, 0.1f}};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col)
      shape({.name = "Bottle", .mesh = MeshKind::Cylinder, .position = {-0.45f + col * 0.2f, -0.1f + row * 0.38f, kFront - 0.03f},
             .size = {0.1f, 0.28f, 0.1f}, .color = bottles[row], .parent = t});
  shape({.name = "CoinSlot", .position = {0.45f, 0.3f, kFront}, .size = {0.12f, 0.25f, 0.03f}, .color = kDark, .parent = t});
  shape({.name = "Tray", .position = {-0.15f, -0.72f, kFront}, .size = {0.8f, 0.25f, 0.03f}, .color = kDark, .parent = t});
}

void snacksFront(Transform* t) {
  shape({.name = "SnackWindow", .position = {-0.12f, 0.2f, kFront}, .size = {0.95f, 1.45f, 0.02f},
         .color = palette::kGlass, .parent = t});
  const Color snacks[] = {{0.95f, 0.8f, 0.1f}, {0.85f, 0.2f, 0.2f}, {0.3f, 0.75f, 0.3f}, {0.6f, 0.3f, 0.8f}};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 3; ++col)
      shape({.name = "Snack", .position = {-0.42f + col * 0.3f, -0.3f + row * 0.33f, kFront - 0.03f},
             .size = {0.22f, 0.2f, 0.04f}, .color = snacks[(row + col) % 4], .parent = t});
  for (int key = 0; key < 4; ++key)
    shape({.name = "Key", .position = {0.5f, 0.55f - key * 0.16f, kFront}, .size = {0.12f, 0.1f, 0.03f},
           .color = palette::kCanopy, .parent = t});
  shape({.name = "Tray", .position = {-0.12f, -0.8f, kFront}, .size = {0.9f, 0.22f, 0.03f}, .color = kDark, .parent = t});
}

void coffeeFront(Transform* t) {
  shape({.name = "CoffeeSign", .position = {0, 0.82f, kFront}, .size = {1.1f, 0.3f, 0.03f}, .color = kSignLight,
         .parent = t, .unlit = true});
  shape({.name = "CupRecess", .position = {-0.1f, -0.2f, kFront}, .size = {0.55f, 0.6f, 0.03f}, .color = kDark,
         .parent = t});
  shape({.name = "Cup", .mesh = MeshKind::Cylinder, .position = {-0.1f, -0.38f, kFront - 0.08f}, .size = {0.16f, 0.2f, 0.16f},
         .color = kCup, .parent = t});
  for (int key = 0; key < 3; ++key)
    shape({.name = "Key", .mesh = MeshKind::Cylinder, .position = {0.42f, 0.3f - key * 0.22f, kFront},
           .size = {0.14f, 0.03f, 0.14f}, .color = palette::kCanopy, .euler = {90, 0, 0}, .parent = t});
}

// A small world-space sign that turns to the camera: `width` x `height` canvas units, 1 cm each.
GameObject* floatingCanvas(const std::string& name, Vec3 at, Transform* parent, Vec2 size) {
  GameObject* go = point(name, at, parent);
  go->transform().setLocalScale({0.01f, 0.01f, 0.01f});
  go->AddComponent<ui::Canvas>()->renderMode = ui::RenderMode::WorldSpace;
  go->AddComponent<ui::RectTransform>()->sizeDelta = size;
  go->AddComponent<CanvosPos>();
  return go;
}

// The coin token over a machine: a coin and the amount waiting; hidden while there is none.
GameObject* coinToken(int i, Transform* machine) {
  GameObject* token = floatingCanvas(named("VendingCoin", i), {0, 1.5f, -0.2f}, machine, {150, 64});
  Transform& t = token->transform();
  image("CoinTokenBack", t, {{0.5f, 0.5f}, {150, 64}}, kTokenBack, "rounded");
  image("CoinRim", t, {{0.5f, 0.5f}, {52, 52}, {-42, 0}}, kCoinRim, "circle");
  image("CoinFace", t, {{0.5f, 0.5f}, {42, 42}, {-42, 0}}, kCoinGold, "circle");
  text("CoinAmount", t, {{0.5f, 0.5f}, {84, 56}, {28, 0}}, "0",
       {.fontSize = 40, .color = kCoinGold, .alignment = ui::TextAnchor::MiddleCenter, .bold = true});
  mapMarker(*token, "icon-coin", kCoinGold);  // coins to collect, while the token shows
  token->SetActive(false);
  return token;
}

// The machine: cabinet, door panel (what the player aims at to collect), its front, token.
GameObject* machine(int i) {
  GameObject* group = point(named("VendingMachine", i), kVendingPos[i]);
  Transform* t = &group->transform();
  shape({.name = named("Cabinet", i), .size = kVendingSize, .color = palette::kVending[i],
         .body = Body::Solid, .parent = t});
  shape({.name = "CabinetTop", .position = {0, kVendingSize.y / 2 + 0.04f, 0}, .size = {kVendingSize.x + 0.06f, 0.08f, kVendingSize.z + 0.06f},
         .color = kDark, .parent = t});
  GameObject* door = shape({.name = named("VendingMachine", i) + "Door", .position = {0, 0, -0.525f},
                            .size = {1.3f, 2.05f, 0.05f},
                            .color = Lerp(palette::kVending[i], Color::black(), 0.15f), .body = Body::Solid,
                            .tag = "VendingMachine", .layer = layers::kInteractable, .parent = t});
  switch (i) {
    case 0: drinksFront(t); break;
    case 1: snacksFront(t); break;
    default: coffeeFront(t); break;
  }
  auto* holder = door->AddComponent<MachineTokenDoor>();
  holder->Machine_No = i;
  holder->Coin = coinToken(i, t);
  return group;
}

// While the machine is not bought: a pad where its customers would stand, whose zone
// offers the machine, and a sign with the price where the machine would be.
GameObject* forSaleSpot(int i, VendingMachineHandler* handler) {
  const Vec3 at{kVendingPos[i].x, 0, kVendingSpotZ[0]};
  GameObject* spot = point(named("VendingForSale", i), at);
  Transform* t = &spot->transform();
  GameObject* zone = shape({.name = named("VendingForSaleZone", i), .position = {0, 1, 0.1f},
                            .size = {1.8f, 2, 1.6f}, .body = Body::Trigger, .visible = false, .parent = t});
  shape({.name = "VendingForSalePad", .position = {0, 0.07f, 0.1f}, .size = {1.6f, 0.02f, 1.4f},
         .color = palette::kUnlockZone, .parent = t});
  shape({.name = "VendingForSalePost", .mesh = MeshKind::Cylinder, .position = {0, 0.6f, 1.4f},
         .size = {0.1f, 1.2f, 0.1f}, .color = palette::kPole, .parent = t});
  shape({.name = named("VendingForSaleBoard", i), .position = {0, 1.45f, 1.4f}, .size = {1.2f, 0.7f, 0.06f},
         .color = palette::kVending[i], .parent = t});
  GameObject* sign = floatingCanvas(named("VendingForSaleSign", i), {0, 2.15f, 1.4f}, t, {220, 90});
  Transform& s = sign->transform();
  image("ForSaleBack", s, {{0.5f, 0.5f}, {220, 90}}, kTokenBack, "rounded");
  text("ForSaleTitle", s, {{0.5f, 0.5f}, {210, 40}, {0, 20}}, "FOR SALE", {.fontSize = 30, .bold = true});
  text("ForSalePrice", s, {{0.5f, 0.5f}, {210, 40}, {0, -20}}, named("$", kVendingPrice[i]),
       {.fontSize = 30, .color = kCoinGold, .bold = true});

  auto* trigger = zone->AddComponent<VendingTriggerHandler>();
  Handle<VendingMachineHandler> h(handler);
  trigger->TriggerEnter.AddListener([h, i] {
    if (h) h->ShowUnlockPannel(i);
  });
  trigger->TriggerExit.AddListener(handler, "CloseUnlockPannel");
  return spot;
}

}  // namespace

void buildVendingRow(StationRefs& r) {
  GameObject* row = point("VendingMachineHandler", {});
  auto* handler = row->AddComponent<VendingMachineHandler>();
  for (int i = 0; i < 3; ++i) {
    // The plinth keeps the machine's place out of the walkable ground, bought or not.
    shape({.name = named("VendingBase", i), .position = {kVendingPos[i].x, 0.06f, kVendingPos[i].z},
           .size = {kVendingSize.x + 0.1f, 0.12f, kVendingSize.z + 0.1f}, .color = palette::kConcrete,
           .body = Body::Solid, .nav = Nav::Obstacle, .parent = &row->transform()});
    GameObject* model = machine(i);
    r.vendingMachines.push_back(model);

    VendingMachine m;
    m.Locked = true;
    m.Price = kVendingPrice[i];
    m.VendingMachineModel = model;
    m.UnlockedPoint = forSaleSpot(i, handler);
    for (int p = 0; p < 3; ++p) {
      GameObject* spot = point(named("VendingSpot", i) + "_" + std::to_string(p),
                               {kVendingPos[i].x, kForecourtTop, kVendingSpotZ[p]}, &row->transform());
      m.VendingMachinePoints.push_back({&spot->transform(), false});
    }
    handler->VendingMachineInfo.push_back(std::move(m));
    // Not bought yet: the unlock state shows it once its key is set.
    model->SetActive(false);
  }
  handler->SpawnPos = &point("VendingSpawnPos", kVendingSpawnPos, nullptr, {0, -90, 0})->transform();
  handler->EndPosition = &point("VendingEndPos", kVendingEndPos)->transform();
  r.vendingHandler = row;
}

}  // namespace scenes::station
