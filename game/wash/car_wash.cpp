// The dirty start.
#include "game/wash/car_wash.h"

#include "game/wash/car_washhandler.h"

// Dresses the material for the wash once, at start; without a wash handler only the tint changes.
GS_NO_METHODS(CarWash)

void CarWash::Start() {
  if (!CarMaterial) return;
  if (CarWashhandler* w = CarWashhandler::instance.get()) CarMaterial->mainTexture = w->FullDirty;
  color = CarMaterial->color;
  CarMaterial->color = engine::Color::white();
}
