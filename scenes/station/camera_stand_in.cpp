// Switching the covered camera off and on again.
#include "scenes/station/camera_stand_in.h"

namespace scenes::station {

GS_NO_METHODS(CameraStandIn)

void CameraStandIn::OnEnable() {
  engine::Camera* c = covers.get();
  if (!c || !c->enabled()) return;
  c->setEnabled(false);
  took_ = true;
}

// Only a camera this one switched off is switched on again.
void CameraStandIn::OnDisable() {
  if (took_)
    if (engine::Camera* c = covers.get()) c->setEnabled(true);
  took_ = false;
}

}  // namespace scenes::station
