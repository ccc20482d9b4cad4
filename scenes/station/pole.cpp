// The pole switch near the entrance: a post with a yellow box (tag "Pole") and the handle
// whose turn about x shows the switch, 45 degrees on and 115 off. The handle's first child
// is the glowing marker shown while the pole is to be used.
#include "scenes/common/shapes.h"
#include "scenes/station/areas.h"
#include "scenes/station/layout.h"

namespace scenes::station {

using namespace engine;

void buildPole(StationRefs& r) {
  GameObject* group = point("PoleSwitch", {});
  Transform* t = &group->transform();
  shape({.name = "PolePost", .mesh = MeshKind::Cylinder, .position = kPolePos + Vec3{0, kPoleHeight / 2, 0},
         .size = {0.18f, kPoleHeight, 0.18f}, .color = palette::kPole, .body = Body::Solid, .nav = Nav::Obstacle,
         .parent = t});
  r.pole = shape({.name = "Pole", .position = kPolePos + Vec3{0, kPoleHeight + 0.25f, 0}, .size = {0.6f, 0.5f, 0.4f},
                  .color = palette::kPoleBox, .body = Body::Solid, .tag = "Pole", .layer = layers::kInteractable,
                  .parent = t});

  r.poleHandle = point("PoleHandle", kPolePos + Vec3{0.38f, kPoleHeight + 0.25f, 0}, t, {115, 0, 0});
  Transform* h = &r.poleHandle->transform();
  GameObject* marker = shape({.name = "PoleMarker", .mesh = MeshKind::Sphere, .size = {1.5f, 1.5f, 1.5f},
                              .color = palette::kMarker, .parent = h, .unlit = true});
  marker->SetActive(false);
  shape({.name = "PoleLever", .position = {0, 0.3f, 0}, .size = {0.08f, 0.6f, 0.08f}, .color = palette::kHandle,
         .parent = h});
  shape({.name = "PoleKnob", .mesh = MeshKind::Sphere, .position = {0, 0.62f, 0}, .size = {0.16f, 0.16f, 0.16f},
         .color = palette::kPumpRed, .parent = h});
}

}  // namespace scenes::station
