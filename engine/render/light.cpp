// Light direction.
#include "engine/render/light.h"

#include "engine/core/transform.h"

namespace engine {

GS_NO_METHODS(Light)

Vec3 Light::direction() const { return transform().forward(); }

}  // namespace engine
