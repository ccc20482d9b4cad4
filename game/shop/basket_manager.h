// The dust-bin basket: bought once on the computer, then carried in the player's hand while
// picking up trash and put away at the counter or when another tool is taken.
#pragma once

#include "engine/core/engine.h"

class BasketManager : public engine::Component {
  GS_COMPONENT(BasketManager)
 public:
  static inline engine::Handle<BasketManager> instance;

  static constexpr int kPrice = 5;

  bool basketPick = false;                   // in hand
  engine::Handle<engine::GameObject> Basket;  // the basket held in the hand

  void Awake() override;
  void OnDestroy() override;

  // Takes the basket out or puts it away; a carried bag is dropped either way.
  void pickBasket();
  // The dust-bin order on the computer.
  void BasketOrder();
};
