// On a wash car: points the wash's one brush and its progress display at this car's body
// when the car starts (the spawner keeps one wash car at a time, so the newest owns them).
#pragma once

#include <memory>

#include "engine/core/engine.h"
#include "engine/render/texture.h"

class AnimalBody : public engine::Component {
  GS_COMPONENT(AnimalBody)
 public:
  // Carries the kit's paintable model, paintable texture and change counter.
  engine::Handle<engine::GameObject> Body;
  std::shared_ptr<engine::Texture> OrignalTexture;  // the clean look, painted over the dirt
  bool Inverse = false;

  void Start() override;
};
