// A trigger volume that runs its scene-given actions when the player walks in and when the
// player walks out; anything else that touches it is ignored.
#pragma once

#include "engine/core/engine.h"
#include "engine/ui/ui_event.h"

class VendingTriggerHandler : public engine::Component {
  GS_COMPONENT(VendingTriggerHandler)
 public:
  engine::ui::UiEvent TriggerEnter;
  engine::ui::UiEvent TriggerExit;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};
