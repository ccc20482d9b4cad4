// The shape a brush paints on: boxes in this object's own space (the parts of a car's
// body). Rays are met against the boxes themselves, so painting follows the drawn surface
// whatever colliders the object carries.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace kits {

class PaintableModel : public engine::Component {
  GS_COMPONENT(PaintableModel)

 public:
  struct Part {
    engine::Vec3 centre;
    engine::Vec3 size;
    bool paints = true;  // false: a part that only stands in the way (a car's windows)
  };
  struct Hit {
    engine::Vec3 point;   // this object's space
    engine::Vec3 normal;  // this object's space, a unit axis
    float distance = 0;   // world metres along the ray
  };

  std::vector<Part> parts;

  // A box shape below this object (scaled to its size, not turned against this object).
  void AddPart(const engine::Transform& box, bool paints = true);
  // The box around every part; a unit box round the origin when there are none.
  void bounds(engine::Vec3& lo, engine::Vec3& hi) const;
  // The nearest part surface the ray meets from outside within `maxDistance`; none when
  // that part does not take paint.
  bool Raycast(engine::Vec3 origin, engine::Vec3 direction, float maxDistance, Hit& hit) const;
};

}  // namespace kits
