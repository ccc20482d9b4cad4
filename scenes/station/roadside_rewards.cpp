// The roadside pickups: coin stacks on the forecourt inside the fuel lane's loop and by
// the west kerb, off every car's and customer's way, each with its spinning coin and the
// floating amount.
#include <string>

#include "engine/physics/collider.h"
#include "engine/ui/ui.h"
#include "game/rewards/coin_rotate.h"
#include "game/rewards/reward_collector.h"
#include "game/rewards/reward_manager.h"
#include "scenes/common/shapes.h"
#include "scenes/station/areas.h"
#include "scenes/station/layout.h"

namespace scenes::station {

using namespace engine;

namespace {

constexpr Color kCoinGold{1.0f, 0.78f, 0.15f};
constexpr Color kCoinRim{0.80f, 0.55f, 0.08f};
constexpr Color kPad{0.20f, 0.20f, 0.24f};
constexpr Color kAmount{1.0f, 0.86f, 0.25f};

struct Spot {
  const char* name;
  Vec3 at;
  int coins;
  int hours, minutes, seconds;
};

// Ahead and to the right of the player's start inside the lane's loop; by the west kerb;
// behind the start, short of the exit driveway.
constexpr Spot kSpots[] = {
    {"RewardSpot0", {76, kForecourtTop, 96}, 50, 0, 10, 0},
    {"RewardSpot1", {39, kForecourtTop, 100}, 100, 1, 0, 0},
    {"RewardSpot2", {72, kForecourtTop, 80}, 25, 0, 5, 0},
};

GameObject* buildPickup() {
  GameObject* root = point("RewardCollector", {});
  auto* collector = root->AddComponent<RewardCollector>();
  auto* trigger = root->AddComponent<SphereCollider>();
  trigger->isTrigger = true;
  trigger->radius = 1.1f;
  trigger->center = {0, 0.9f, 0};

  Transform* t = &root->transform();
  shape({.name = "Pad", .mesh = MeshKind::Cylinder, .position = {0, 0.03f, 0}, .size = {1.6f, 0.06f, 1.6f},
         .color = kPad, .parent = t});
  // A stack of coins, a little askew.
  for (int i = 0; i < 4; ++i)
    shape({.name = "StackCoin" + std::to_string(i), .mesh = MeshKind::Cylinder,
           .position = {0.06f * (i % 2), 0.1f + i * 0.08f, -0.04f * (i % 3)}, .size = {0.55f, 0.07f, 0.55f},
           .color = i % 2 ? kCoinRim : kCoinGold, .parent = t});
  // The big coin standing above, turning.
  GameObject* spinner = point("SpinningCoin", {0, 1.15f, 0}, t);
  spinner->AddComponent<CoinRotate>()->rotateSpeed = 0.5f;
  shape({.name = "CoinFace", .mesh = MeshKind::Cylinder, .position = {}, .size = {0.7f, 0.08f, 0.7f},
         .color = kCoinGold, .euler = {90, 0, 0}, .parent = &spinner->transform(), .unlit = true});
  shape({.name = "CoinMark", .mesh = MeshKind::Box, .position = {0, 0, 0}, .size = {0.12f, 0.42f, 0.1f},
         .color = kCoinRim, .parent = &spinner->transform()});

  // The amount, on a world-space canvas of its own that the pickup keeps facing the camera.
  GameObject* label = point("CoinsText", {0, 2.05f, 0}, t);
  label->transform().setLocalScale({0.012f, 0.012f, 0.012f});
  label->AddComponent<ui::Canvas>()->renderMode = ui::RenderMode::WorldSpace;
  label->AddComponent<ui::RectTransform>()->sizeDelta = {200, 70};
  auto* amount = label->AddComponent<ui::Text>();
  amount->text = "$ 0";
  amount->fontSize = 56;
  amount->bold = true;
  amount->color = kAmount;
  amount->alignment = ui::TextAnchor::MiddleCenter;
  amount->wrap = false;
  collector->coinsText = amount;
  return root;
}

}  // namespace

void buildRoadsideRewards(StationRefs&) {
  auto* manager = point("RewardManager", {})->AddComponent<RewardManager>();
  manager->rewardCollector = {"RewardCollector", buildPickup};
  for (const Spot& s : kSpots) {
    RewardsDetails entry;
    entry.collecterTransform = &point(s.name, s.at)->transform();
    entry.coinsReward = s.coins;
    entry.rewardIntervalHours = s.hours;
    entry.rewardIntervalMinutes = s.minutes;
    entry.rewardIntervalSeconds = s.seconds;
    manager->rewardsDetails.push_back(entry);
  }
  manager->createOnStart = true;
}

}  // namespace scenes::station
