// Spins a coin model about its own up axis.
#pragma once

#include "engine/core/engine.h"

class CoinRotate : public engine::Component {
  GS_COMPONENT(CoinRotate)
 public:
  float rotateSpeed = 0.5f;  // full turns a second

  void Update() override;
};
