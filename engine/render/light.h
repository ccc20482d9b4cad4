// A light. The first directional light is the sun; point and spot lights are lamps, which
// shine only while the scene's lamps are on (see RenderSettings::setLampsOn) and fade out at
// their range. A spot shines along its transform's forward.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace engine {

enum class LightType : std::uint8_t { Directional, Point, Spot };

class Light : public Component {
  GS_COMPONENT(Light)

 public:
  LightType type = LightType::Directional;
  Color color{1.0f, 0.96f, 0.88f, 1};
  float intensity = 1.0f;
  float range = 10.0f;     // lamps: metres to where the light has faded out
  float spotAngle = 60.0f; // spots: the cone's full angle in degrees

  // The direction the light travels (its forward).
  Vec3 direction() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
