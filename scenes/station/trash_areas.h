// Trash in the station: the spawner with its piece templates, the trash bag template, the
// points a picked piece flies through, the basket and the hand view. Runs after the aim.
#pragma once

#include "engine/core/engine.h"
#include "scenes/station/station_refs.h"

namespace scenes::station {

void buildTrash(StationRefs& r);

// The kinds of loose piece the spawner places.
std::vector<engine::ObjectTemplate> trashTemplates();
engine::ObjectTemplate trashBagTemplate();

}  // namespace scenes::station
