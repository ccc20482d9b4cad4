// Keeps a world-space canvas (a timer bubble over a car or a customer) turned so that it
// reads the right way round from wherever the camera is.
#pragma once

#include "engine/core/engine.h"

class CanvosPos : public engine::Component {
  GS_COMPONENT(CanvosPos)
 public:
  engine::Handle<engine::Transform> cam;      // the main camera's transform
  engine::Handle<engine::Transform> LastPos;  // this canvas's own transform

  void Awake() override;
  void Start() override;
  // After every Update, so the camera has already moved this frame.
  void LateUpdate() override;
};
