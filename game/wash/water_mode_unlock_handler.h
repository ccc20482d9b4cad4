// Buying the car wash: the unlock zone next to the bay (shown once the task chain is done),
// its offer panel with the price, and, at level 10 with the coins, the wash unlocked for
// good: the bay's doors swing open and a congratulation panel pops up.
#pragma once

#include <vector>

#include "engine/core/engine.h"

class WaterModeUnlockHandler : public engine::Component {
  GS_COMPONENT(WaterModeUnlockHandler)
 public:
  static inline engine::Handle<WaterModeUnlockHandler> instance;

  static constexpr int kLevelNeeded = 10;
  static constexpr float kPanelSeconds = 0.5f;

  engine::Handle<engine::GameObject> UnlockTrigeer;  // the zone, tagged "Unlock"
  engine::Handle<engine::GameObject> UnLockPanne;    // the offer: buy and decline buttons
  engine::Handle<engine::GameObject> CongrautalotioNpANNEL;
  int UnlockPrice = 0;
  std::vector<engine::Handle<engine::GameObject>> doors;  // each carrying DoorOpen
  bool UnlockWash = false;  // set in the scene: unlocks without the price and level tests

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Unlock();
  void No();
};
