// The queue flags every shop customer shares: for each of the three places at the counter,
// whether its trigger has been entered and not left yet (…Free, which does not mean the
// place is free) and whether a customer has arrived there (…Occur).
#pragma once

#include "engine/core/engine.h"

class ShopPositionManager : public engine::Component {
  GS_COMPONENT(ShopPositionManager)
 public:
  static inline engine::Handle<ShopPositionManager> insatnce;

  bool FirstPosFree = false;
  bool SecondPosFree = false;
  bool ThirdPosFree = false;
  bool FirstPosOccur = false;
  bool SecondPosOccur = false;
  bool ThirdPosOccur = false;

  void Awake() override;
};
