// The checkout: the counter's four goods slots with six kinds of goods each, the sale's
// manager with the shelf displays, the scanner held in the hand, the HUD scanner button that
// pulses while a sale waits for it, and the out-of-stock offer of a rewarded video.
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/assert.h"
#include "engine/ui/ui.h"
#include "game/core/station/player_raycast_manager.h"
#include "game/shop/bar_code_scanner_manager.h"
#include "game/shop/shop_item_buying_manager.h"
#include "scenes/common/shapes.h"
#include "scenes/common/widgets.h"
#include "scenes/station/layout.h"
#include "scenes/station/reward_offer.h"
#include "scenes/station/shop_areas.h"

namespace scenes::station {

using namespace engine;

namespace {

constexpr Color kPanel{0.08f, 0.1f, 0.14f, 0.94f};
constexpr Color kWatch{0.2f, 0.65f, 0.3f, 1};

// The kinds of goods a customer buys: a shape, a size and a colour each.
struct Good {
  const char* kind;
  MeshKind mesh;
  Vec3 size;
  Color color;
};
constexpr Good kGoods[6] = {
    {"Can", MeshKind::Cylinder, {0.14f, 0.2f, 0.14f}, {0.85f, 0.12f, 0.12f, 1}},
    {"Cereal", MeshKind::Box, {0.24f, 0.32f, 0.1f}, {0.95f, 0.8f, 0.15f, 1}},
    {"Bottle", MeshKind::Cylinder, {0.1f, 0.32f, 0.1f}, {0.2f, 0.5f, 0.95f, 1}},
    {"Chips", MeshKind::Box, {0.24f, 0.26f, 0.08f}, {0.95f, 0.5f, 0.1f, 1}},
    {"Jar", MeshKind::Sphere, {0.16f, 0.18f, 0.16f}, {0.3f, 0.75f, 0.3f, 1}},
    {"Milk", MeshKind::Box, {0.12f, 0.26f, 0.12f}, {0.95f, 0.95f, 0.92f, 1}},
};

// Every good is named and tagged "ShopItem" and stands on the interactable layer, so the
// aim can scan it; all start hidden.
GameObject* counterGoods(Transform* shop) {
  GameObject* parent = point("ItemsParent", {}, shop);
  for (int i = 0; i < 4; ++i) {
    GameObject* slot = point("ItemSlot" + std::to_string(i + 1), kCounterSlot[i], &parent->transform());
    for (const Good& g : kGoods) {
      GameObject* item = shape({.name = "ShopItem", .mesh = g.mesh, .position = {0, g.size.y / 2, 0}, .size = g.size,
                                .color = g.color, .body = Body::Solid, .tag = "ShopItem",
                                .layer = layers::kInteractable, .parent = &slot->transform()});
      item->SetActive(false);
    }
  }
  return parent;
}

// A slow wiggle of the button while a sale waits for the scanner.
std::shared_ptr<const AnimatorController> pulseClips() {
  static const auto clips = [] {
    auto c = std::make_shared<AnimatorController>();
    c->states = {{"Pulse", 0.6f, true, {},
                  {PoseTrack{"", false, true, {{0, {}, {0, 0, -7}}, {0.5f, {}, {0, 0, 7}}, {1, {}, {0, 0, -7}}}}}}};
    return std::shared_ptr<const AnimatorController>(c);
  }();
  return clips;
}

}  // namespace

void buildCheckout(StationRefs& r) {
  auto* aim = r.player ? r.player->GetComponent<PlayerRaycastManager>() : nullptr;
  auto* scanner = r.scannerManager ? r.scannerManager->GetComponent<BarCodeScannerManager>() : nullptr;
  GS_ASSERT(aim && scanner && r.playerCamera && r.barCodeScannerBtn && r.hud && r.shop,
            "the checkout is wired after the shop, the player, the HUD, the computer and the aim");

  GameObject* sales = point("ShopItemBuyingManager", {});
  auto* m = sales->AddComponent<ShopItemBuyingManager>();
  m->ItemsParent = counterGoods(&r.shop->transform());
  for (GameObject* d : r.shelfDisplays) m->ShopItems.emplace_back(d);

  // In the hand, low on the right: the scanner's grip and its red window.
  GameObject* hand = point("HandBarCode", {0.3f, -0.3f, 0.7f}, &r.playerCamera->transform(), {-10, -12, 0});
  shape({.name = "HandBarCodeGrip", .position = {0, -0.04f, 0}, .size = {0.055f, 0.11f, 0.07f},
         .color = {0.95f, 0.75f, 0.1f, 1}, .parent = &hand->transform()});
  shape({.name = "HandBarCodeHead", .position = {0, 0.035f, 0.04f}, .size = {0.09f, 0.05f, 0.13f},
         .color = palette::kComputer, .parent = &hand->transform()});
  shape({.name = "HandBarCodeWindow", .position = {0, 0.035f, 0.108f}, .size = {0.07f, 0.03f, 0.006f},
         .color = {1, 0.15f, 0.1f, 1}, .parent = &hand->transform(), .unlit = true});
  hand->SetActive(false);
  scanner->HandBarCode = hand;

  auto* pulse = r.barCodeScannerBtn->AddComponent<Animator>();
  pulse->setController(pulseClips());
  pulse->setEnabled(false);
  r.barCodeScannerBtn->GetComponent<ui::Button>()->onClick.AddListener(scanner, "BarcodescannerFun");

  aim->RewardVideoPannel = rewardOffer(
      r.hud->transform(),
      {"Shop", "OUT OF STOCK", "Watch a video to get 2 shop items?", kPanel, kWatch, palette::kBackRed}, *aim);
}

}  // namespace scenes::station
