// Arrival counting for trash.
#include "game/fuel/trash_hook.h"

// Counts arrivals in pairs: the second resets the count and requests one trash piece.
TrashHook& TrashHook::get() { return engine::Runtime::current().service<TrashHook>(); }

void TrashHook::countArrival() {
  Trashindex += 1;
  if (Trashindex != 2) return;
  Trashindex = 0;
  ++spawnRequests;
  if (onSpawn) onSpawn();
}
