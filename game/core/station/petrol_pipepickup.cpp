// The fuel pipe between its holder on the pump and the player's hand: a quick turn to the
// holder's pose, then the move into place. It moves in its new holder's own space, so a
// player walking on while the pipe comes to hand still gets it.
#include "engine/core/log.h"
#include "game/core/station/player_raycast_manager.h"
#include "game/frontend/sound/sound_manager.h"
#include "kits/tween/tween.h"

namespace {

// The reach check asks again every frame until the pipe counts as put back, so a pipe
// already on its way to this holder is left to finish its trip.
void carryTo(engine::GameObject& pipe, const engine::Handle<engine::GameObject>& holder,
             const engine::Handle<engine::Transform>& pose, std::function<void()> onMoveStart) {
  if (pipe.transform().parent() == &holder->transform() && tween::IsTweening(&pipe)) return;
  tween::Kill(&pipe);
  pipe.transform().SetParent(&holder->transform());
  const engine::Quat turn = holder->transform().rotation().inverse() * pose->rotation();
  engine::Handle<engine::GameObject> pipeHandle(&pipe);
  tween::RotateLocalTo(&pipe, turn, 0.1f).setOnComplete([pipeHandle, holder, pose, onMoveStart] {
    if (!pipeHandle || !holder || !pose) return;
    tween::MoveLocal(pipeHandle.get(), holder->transform().InverseTransformPoint(pose->position()), 0.5f);
    onMoveStart();
  });
}

}  // namespace

void PlayerRaycastManager::PetrolPipepickup() {
  if (!PetrolPipe) {
    engine::Log::Warning("PlayerRaycastManager.PetrolPipepickup: the scene gave no fuel pipe.");
    return;
  }
  engine::Handle<PlayerRaycastManager> self(this);
  if (petrolpipepick) {
    if (!PumpParent || !PumpPos) return;
    carryTo(*PetrolPipe, PumpParent, PumpPos, [self] {
      if (self) self->petrolpipepick = false;
      Sfx::Play(&AudioClipsSource::BarCodePickclip);
    });
    return;
  }
  if (!PumpPlayerParent || !PumpPlayerPos) return;
  if (links.basketPick && links.basketPick() && links.pickBasket) links.pickBasket();
  if (TrashBagPick) TrashBagPickcLICK();
  carryTo(*PetrolPipe, PumpPlayerParent, PumpPlayerPos, [self] {
    if (self) self->petrolpipepick = true;
    Sfx::Play(&AudioClipsSource::BarCodePickclip);
  });
}
