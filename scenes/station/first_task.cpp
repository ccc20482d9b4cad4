// The first task's trash, scattered on the forecourt and hidden until the step begins; its
// first piece is where the guide path leads.
#include "scenes/common/shapes.h"
#include "scenes/station/areas.h"
#include "scenes/station/layout.h"

namespace scenes::station {

using namespace engine;

void buildFirstTaskTrash(StationRefs& r) {
  r.firstTask = point("FirstTask", {});
  Transform* t = &r.firstTask->transform();
  const MeshKind kinds[] = {MeshKind::Sphere, MeshKind::Box, MeshKind::Cylinder, MeshKind::Sphere, MeshKind::Box};
  const Color colors[] = {palette::kTrash, {0.8f, 0.25f, 0.2f}, {0.3f, 0.5f, 0.85f}, palette::kTrash,
                          {0.75f, 0.6f, 0.35f}};
  for (int i = 0; i < 5; ++i)
    shape({.name = "Trash", .mesh = kinds[i], .position = kFirstTaskTrash[i], .size = {0.35f, 0.3f, 0.35f},
           .color = colors[i], .euler = {0, 40.0f * i, 0}, .body = Body::Solid, .tag = "Trash",
           .layer = layers::kInteractable, .parent = t});
  r.firstTask->SetActive(false);
}

}  // namespace scenes::station
