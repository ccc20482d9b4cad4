// A light. Only directional lights shine (the sun); it shines along its transform's forward.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace engine {

enum class LightType : std::uint8_t { Directional, Point };

class Light : public Component {
  GS_COMPONENT(Light)

 public:
  LightType type = LightType::Directional;
  Color color{1.0f, 0.96f, 0.88f, 1};
  float intensity = 1.0f;

  // The direction the light travels (its forward).
  Vec3 direction() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
