// The end-point marker: while something tagged "CAR" stands in its trigger it reports the
// level as complete and shows its image.
#pragma once

#include "engine/core/engine.h"

class ENDPOINT : public engine::Component {
  GS_COMPONENT(ENDPOINT)
 public:
  engine::Handle<engine::GameObject> img;

  void OnTriggerStay(engine::Collider& other) override;
};
