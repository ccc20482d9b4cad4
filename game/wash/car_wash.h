// On a wash car: the car arrives dirty. When it starts, its body shows the wash's dirt
// texture, untinted.
#pragma once

#include <memory>

#include "engine/core/engine.h"
#include "engine/render/material.h"

class CarWash : public engine::Component {
  GS_COMPONENT(CarWash)
 public:
  std::shared_ptr<engine::Material> CarMaterial;
  engine::Color color;  // the material's colour before the car was made dirty

  void Start() override;
};
