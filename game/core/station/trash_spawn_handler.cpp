// Trash placement and the car visit's spawn requests.
#include "game/core/station/trash_spawn_handler.h"

#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "game/core/pref_constaint.h"
#include "game/core/singleton.h"
#include "game/fuel/trash_hook.h"
#include "engine/core/saturate.h"

using engine::Prefs;
namespace K = PrefConstaint;

GS_METHODS(TrashSpawnHandler, {"trashSpawn", &TrashSpawnHandler::trashSpawn})

void TrashSpawnHandler::Awake() {
  instance_field::LastOneWins(instance, this);
  pos.fill(engine::Vec3{});
  // Every second arriving car asks the hook for a piece; the pieces are placed here.
  engine::Handle<TrashSpawnHandler> self(this);
  TrashHook::get().onSpawn = [self] {
    if (self) self->trashSpawn();
  };
}

// A newer spawner (the next scene's) keeps the hook.
void TrashSpawnHandler::OnDestroy() {
  if (instance.get() == this && engine::Runtime::exists()) TrashHook::get().onSpawn = nullptr;
}

// While the task chain runs the first task's own pieces lie in the scene, so only an open
// station puts its counted trash back. The count is not changed: the pieces were counted.
void TrashSpawnHandler::Start() {
  if (Prefs::GetInt(K::All_task_done) != 1) return;
  for (int i = 0; i < Prefs::GetInt(K::Trash); ++i) {
    refill(kStartAreas);
    if (!placeOne()) return;
  }
}

void TrashSpawnHandler::trashSpawn() {
  if (Prefs::GetInt(K::Trash) > kFullTrash) return;
  refill(kLaterAreas);
  if (!placeOne()) return;
  Prefs::SetInt(K::Trash, engine::addSaturated(Prefs::GetInt(K::Trash), 1));
}

void TrashSpawnHandler::refill(const std::array<Area, 5>& areas) {
  for (size_t i = 0; i < areas.size(); ++i) {
    const Area& a = areas[i];
    pos[i] = {engine::Random::Range(a.minX, a.maxX), kSpawnHeight, engine::Random::Range(a.minZ, a.maxZ)};
  }
}

engine::GameObject* TrashSpawnHandler::placeOne() {
  if (trash.empty()) {
    engine::Log::Warning("TrashSpawnHandler: the scene gave no trash templates.");
    return nullptr;
  }
  const engine::ObjectTemplate& kind = trash[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(trash.size())))];
  const engine::Vec3 at = pos[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pos.size())))];
  // Placing keeps the template's rotation only below its root; the root is set upright.
  return engine::Instantiate(kind, at);
}
