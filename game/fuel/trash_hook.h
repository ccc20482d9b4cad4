// The car visit's side of trash: every second arrival asks for a piece. The count and the
// spawn call belong to the trash spawner; until the station has one, the count lives here
// and a spawn request is only counted (and handed to `onSpawn` when someone listens).
#pragma once

#include <functional>

#include "engine/core/runtime.h"

class TrashHook : public engine::System {
 public:
  explicit TrashHook(engine::Runtime&) {}
  static TrashHook& get();

  int Trashindex = 0;       // arrivals counted towards the next piece
  int spawnRequests = 0;    // pieces asked for so far
  std::function<void()> onSpawn;

  // One arrival: the second of each pair asks for a piece.
  void countArrival();
  // The pairs are counted per visit of the station: leaving it starts the count afresh.
  void sceneUnloaded() override { Trashindex = 0; }
};
