// A camera that stands in for the player's eye while it is on (the paint screens' views of
// the shop): the camera it covers is switched off with it on and back on with it off.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/camera.h"

namespace scenes::station {

class CameraStandIn : public engine::Component {
  GS_COMPONENT(CameraStandIn)
 public:
  engine::Handle<engine::Camera> covers;

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool took_ = false;
};

}  // namespace scenes::station
