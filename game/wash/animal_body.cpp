// Brush set-up: the clean texture replaces the dirt on every channel, on this body.
#include "game/wash/animal_body.h"

#include "game/wash/car_washhandler.h"
#include "kits/mesh_paint/change_counter.h"
#include "kits/mesh_paint/fill_display.h"
#include "kits/mesh_paint/paintable_model.h"
#include "kits/mesh_paint/paintable_texture.h"
#include "kits/mesh_paint/sphere_brush.h"

// Runs once, when the car starts, and hands its Body's paint components to the brush and fill
// display that CarWashhandler owns. Both are shared, so a car starting later overwrites these
// settings. Without a handler or a Body nothing is changed.
GS_NO_METHODS(AnimalBody)

void AnimalBody::Start() {
  CarWashhandler* wash = CarWashhandler::instance.get();
  if (!wash || !Body) return;
  if (wash->WaterParicel)
    if (auto* brush = wash->WaterParicel->GetComponent<kits::PaintSphereBrush>()) {
      brush->blendTexture = OrignalTexture;
      brush->tint = engine::Color::white();
      brush->channels = {1, 1, 1, 1};
      brush->targetModel = Body->GetComponent<kits::PaintableModel>();
      brush->targetTexture = Body->GetComponent<kits::PaintableTexture>();
    }
  if (wash->FillImg)
    if (auto* display = wash->FillImg->gameObject().GetComponent<kits::PaintFillDisplay>()) {
      // Entry 0 must exist before it is assigned; further counters already in the list stay as
      // they are.
      if (display->counters.empty()) display->counters.resize(1);
      display->counters[0] = Body->GetComponent<kits::ChangeCounter>();
      display->inverse = Inverse;
    }
}
