// Ray against boxes by slabs, in the model's space.
#include "kits/mesh_paint/paintable_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace kits {

using engine::Vec3;

// Describes a body as axis-aligned boxes in the object's own space and finds the box around them
// all or the one a ray enters first. AddPart derives such a box from a transform, while bounds and
// Raycast work straight from the parts list with nothing cached, so changed parts take effect on
// the next call.
GS_NO_METHODS(PaintableModel)

void PaintableModel::AddPart(const engine::Transform& box, bool paints) {
  const engine::Transform& self = transform();
  Vec3 centre = self.InverseTransformPoint(box.position());
  Vec3 scale = box.lossyScale(), own = self.lossyScale();
  // Dividing by this object's scale gives a local size: a box 4 wide under an object scaled by 2
  // is stored as 2. Mirrored scales still give a positive size.
  parts.push_back({centre, {std::fabs(scale.x / own.x), std::fabs(scale.y / own.y), std::fabs(scale.z / own.z)}, paints});
}

void PaintableModel::bounds(Vec3& lo, Vec3& hi) const {
  if (parts.empty()) {
    lo = {-0.5f, -0.5f, -0.5f};
    hi = {0.5f, 0.5f, 0.5f};
    return;
  }
  constexpr float inf = std::numeric_limits<float>::infinity();
  lo = {inf, inf, inf};
  hi = {-inf, -inf, -inf};
  for (const Part& p : parts) {
    Vec3 a = p.centre - p.size * 0.5f, b = p.centre + p.size * 0.5f;
    lo = {std::min(lo.x, a.x), std::min(lo.y, a.y), std::min(lo.z, a.z)};
    hi = {std::max(hi.x, b.x), std::max(hi.y, b.y), std::max(hi.z, b.z)};
  }
}

bool PaintableModel::Raycast(Vec3 origin, Vec3 direction, float maxDistance, Hit& hit) const {
  Vec3 dir = direction.normalized();
  if (dir.sqrLength() == 0 || !(maxDistance > 0) || parts.empty()) return false;
  const engine::Transform& self = transform();
  // The segment in local space; its parameter t in 0..1 scales back to world metres.
  Vec3 a = self.InverseTransformPoint(origin);
  Vec3 b = self.InverseTransformPoint(origin + dir * maxDistance);
  Vec3 d = b - a;
  // Accepted entries lie in 0..1, so 2 stands for no hit yet.
  float best = 2;
  bool paints = false;
  for (const Part& p : parts) {
    Vec3 lo = p.centre - p.size * 0.5f, hi = p.centre + p.size * 0.5f;
    float tIn = -1, tOut = 2;
    int inAxis = -1;
    float inSign = 0;
    bool miss = false;
    for (int k = 0; k < 3 && !miss; ++k) {
      float s = k == 0 ? a.x : (k == 1 ? a.y : a.z);
      float v = k == 0 ? d.x : (k == 1 ? d.y : d.z);
      float l = k == 0 ? lo.x : (k == 1 ? lo.y : lo.z);
      float h = k == 0 ? hi.x : (k == 1 ? hi.y : hi.z);
      // A ray parallel to this pair of sides never crosses them, so it misses unless it starts
      // between them.
      if (std::fabs(v) < 1e-9f) {
        if (s < l || s > h) miss = true;
        continue;
      }
      // A ray moving up the axis enters by the low side, whose normal is negative; swapped times
      // mean it enters by the high side.
      float t0 = (l - s) / v, t1 = (h - s) / v;
      float sign = -1;
      if (t0 > t1) {
        std::swap(t0, t1);
        sign = 1;
      }
      if (t0 > tIn) {
        tIn = t0;
        inAxis = k;
        inSign = sign;
      }
      tOut = std::min(tOut, t1);
      // The ray must enter all slabs before leaving one: x over 0.2..0.6 and y over 0.7..0.9 is a
      // miss.
      if (tIn > tOut) miss = true;
    }
    // From outside only: a ray that starts inside a part does not paint it.
    if (miss || inAxis < 0 || tIn < 0 || tIn > 1 || tIn >= best) continue;
    best = tIn;
    paints = p.paints;
    hit.point = a + d * tIn;
    hit.normal = {inAxis == 0 ? inSign : 0.0f, inAxis == 1 ? inSign : 0.0f, inAxis == 2 ? inSign : 0.0f};
    hit.distance = tIn * maxDistance;
  }
  // The hit is filled even when the nearest part refuses paint, so read it only after a true
  // result.
  return best <= 1 && paints;
}

}  // namespace kits
