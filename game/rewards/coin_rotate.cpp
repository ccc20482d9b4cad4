// The spin follows the frame's game time, so it stops while the game is paused.
#include "game/rewards/coin_rotate.h"

GS_NO_METHODS(CoinRotate)

void CoinRotate::Update() {
  engine::Transform& t = transform();
  t.setLocalRotation(t.localRotation() * engine::Quat::Euler(0, rotateSpeed * 360.0f * engine::Time::deltaTime(), 0));
}
