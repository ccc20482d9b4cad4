// Trash in the station: loose pieces that fall onto the forecourt, the bag five of them make,
// the basket in the player's hand and the points a picked piece flies through into it.
#include "engine/core/assert.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/selectable.h"
#include "game/core/station/player_raycast_manager.h"
#include "game/core/station/trash_spawn_handler.h"
#include "game/shop/basket_manager.h"
#include "kits/hud_navigation/navigation_element.h"
#include "scenes/common/shapes.h"
#include "scenes/station/layout.h"
#include "scenes/station/trash_areas.h"

namespace scenes::station {

using namespace engine;

namespace {

constexpr Color kBagColor{0.10f, 0.10f, 0.12f};
constexpr Color kBasketColor{0.15f, 0.55f, 0.22f};
constexpr Color kHandColor{0.85f, 0.65f, 0.50f};

// A piece drops from where it is placed and lies still; picking it switches its box off,
// which also takes the body out of the simulation for the flight.
GameObject* fallingPiece(const char* name, MeshKind mesh, Vec3 size, Color color, const char* tag) {
  GameObject* go = shape({.name = name, .mesh = mesh, .size = size, .color = color, .body = Body::Solid,
                          .tag = tag, .layer = layers::kInteractable});
  auto* rb = go->AddComponent<Rigidbody>();
  rb->mass = 0.3f;
  rb->freezeRotation = true;
  rb->drag = 0.5f;
  return go;
}

}  // namespace

std::vector<ObjectTemplate> trashTemplates() {
  // The same normal look as the aim's, so taking the highlight off changes nothing else.
  return {
      {"TrashCan", [] { return fallingPiece("Trash", MeshKind::Cylinder, {0.25f, 0.35f, 0.25f}, palette::kTrash, "Trash"); }},
      {"TrashBox", [] { return fallingPiece("Trash", MeshKind::Box, {0.4f, 0.2f, 0.3f}, palette::kTrash, "Trash"); }},
      {"TrashBall", [] { return fallingPiece("Trash", MeshKind::Sphere, {0.3f, 0.3f, 0.3f}, palette::kTrash, "Trash"); }},
  };
}

ObjectTemplate trashBagTemplate() {
  return {"TrashBag", [] {
            GameObject* bag = fallingPiece("TrashBag", MeshKind::Sphere, {0.5f, 0.6f, 0.5f}, kBagColor, "TrashBag");
            bag->GetComponent<Rigidbody>()->mass = 1.5f;
            auto* marker = bag->AddComponent<kits::NavigationElement>();
            marker->color = {0.2f, 0.9f, 0.3f, 1};
            return bag;
          }};
}

void buildTrash(StationRefs& r) {
  auto* aim = r.player ? r.player->GetComponent<PlayerRaycastManager>() : nullptr;
  GS_ASSERT(aim && r.playerCamera && r.basketButton, "trash is wired after the player, the HUD and the aim");
  Transform* eye = &r.playerCamera->transform();

  GameObject* spawner = point("TrashSpawnHandler", {});
  spawner->AddComponent<TrashSpawnHandler>()->trash = trashTemplates();

  // In the hand, low on the right: the basket a picked piece drops into, the bag's hold.
  GameObject* basket = shape({.name = "Basket", .mesh = MeshKind::Cylinder, .position = {0.38f, -0.5f, 0.7f},
                              .size = {0.35f, 0.3f, 0.35f}, .color = kBasketColor, .parent = eye});
  basket->SetActive(false);
  auto* baskets = point("BasketManager", {})->AddComponent<BasketManager>();
  baskets->Basket = basket;
  r.basketButton->GetComponent<ui::Button>()->onClick.AddListener(baskets, "pickBasket");

  aim->trashPos = {&point("TrashFlightUp", {0.1f, -0.1f, 0.9f}, eye)->transform(),
                   &point("TrashFlightIn", {0.38f, -0.42f, 0.7f}, eye)->transform()};
  aim->TrashBagPrefab = trashBagTemplate();
  aim->TrashBagSpawnPos = &point("TrashBagSpawnPos", {0.0f, -0.45f, 1.0f}, eye)->transform();
  GameObject* hand = shape({.name = "HandCam", .mesh = MeshKind::Box, .position = {0.0f, -0.75f, 0.95f},
                            .size = {0.18f, 0.12f, 0.3f}, .color = kHandColor, .parent = eye});
  hand->SetActive(false);
  aim->handcam = hand;
}

}  // namespace scenes::station
