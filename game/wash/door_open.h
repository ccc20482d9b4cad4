// A wash bay door: swings to its open local rotation when the wash is bought, and at once
// on every later scene start.
#pragma once

#include "engine/core/engine.h"

class DoorOpen : public engine::Component {
  GS_COMPONENT(DoorOpen)
 public:
  static inline engine::Handle<DoorOpen> Instance;

  static constexpr float kOpenSeconds = 2.0f;
  static constexpr float kAlreadyOpenSeconds = 0.1f;

  engine::Vec3 Rot;  // open local rotation, degrees

  void Awake() override;
  void Start() override;
  void DoorOpens();
};
