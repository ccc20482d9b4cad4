// Queries on the built mesh: nearest point, polygon paths (partial when cut off), corners.
#include "engine/nav/detour_mesh.h"

#include <algorithm>
#include <cmath>

namespace engine::nav_detail {

DetourMesh::~DetourMesh() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

bool DetourMesh::nearest(Vec3 p, dtPolyRef& ref, Vec3& point, bool* close) const {
  ref = 0;
  if (close) *close = false;
  if (!isFinite(p)) return false;
  // A person's reach first: a marker standing a little off the ground or inside an
  // obstacle's margin snaps to the spot beside it.
  const float nearExt[3] = {2.0f, 4.0f, 2.0f};
  const F3 c(p);
  float pt[3];
  if (dtStatusSucceed(query_->findNearestPoly(c, nearExt, &filter_, &ref, pt)) && ref) {
    point = toVec(pt);
    if (close) *close = true;
    return true;
  }
  // Then the whole mesh, seen from `p` brought inside its bounds: a box reaching out to a
  // point far away would make the search walk tiles by the billion.
  const Vec3 in{std::clamp(p.x, bmin_.x, bmax_.x), std::clamp(p.y, bmin_.y, bmax_.y),
                std::clamp(p.z, bmin_.z, bmax_.z)};
  auto reach = [](float v, float lo, float hi) {
    return std::max(std::fabs(v - lo), std::fabs(v - hi)) + 1.0f;
  };
  const float wideExt[3] = {reach(in.x, bmin_.x, bmax_.x), reach(in.y, bmin_.y, bmax_.y),
                            reach(in.z, bmin_.z, bmax_.z)};
  ref = 0;
  if (dtStatusSucceed(query_->findNearestPoly(F3(in), wideExt, &filter_, &ref, pt)) && ref) {
    point = toVec(pt);
    return true;
  }
  return false;
}

NavPathStatus DetourMesh::plan(dtPolyRef startRef, Vec3 startPos, Vec3 target, dtPolyRef* polys,
                               int& count, Vec3& end) const {
  count = 0;
  dtPolyRef endRef = 0;
  Vec3 endPos;
  bool close = false;
  if (!startRef || !nearest(target, endRef, endPos, &close)) return NavPathStatus::Invalid;
  const dtStatus st = query_->findPath(startRef, endRef, F3(startPos), F3(endPos), &filter_, polys,
                                       &count, kMaxPathPolys);
  if (dtStatusFailed(st) || count <= 0) {
    count = 0;
    return NavPathStatus::Invalid;
  }
  if (polys[count - 1] != endRef) {
    // Cut off (another island, or a path longer than the buffer): the search stopped at
    // the polygon nearest the goal; end at its point nearest the asked one.
    float pt[3];
    if (dtStatusFailed(query_->closestPointOnPoly(polys[count - 1], F3(target), pt, nullptr)))
      return NavPathStatus::Invalid;
    end = toVec(pt);
    return NavPathStatus::Partial;
  }
  end = endPos;
  return close ? NavPathStatus::Complete : NavPathStatus::Partial;
}

void DetourMesh::corners(Vec3 start, Vec3 end, const dtPolyRef* polys, int count,
                         NavPath& out) const {
  out.corners.clear();
  if (count <= 0) return;
  float pts[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef refs[kMaxCorners];
  int n = 0;
  if (dtStatusFailed(query_->findStraightPath(F3(start), F3(end), polys, count, pts, flags, refs,
                                              &n, kMaxCorners)))
    return;
  for (int i = 0; i < n; ++i) out.corners.push_back(ground(toVec(pts + 3 * i)));
}

Vec3 DetourMesh::ground(Vec3 p) const {
  const float below = 2.5f * cellHeight_, above = cellHeight_;
  float best = 1e30f;
  Vec3 out = p;
  for (const Tri& t : tops_) {
    const float d = (t.b.z - t.c.z) * (t.a.x - t.c.x) + (t.c.x - t.b.x) * (t.a.z - t.c.z);
    if (std::fabs(d) < 1e-12f) continue;
    const float l1 = ((t.b.z - t.c.z) * (p.x - t.c.x) + (t.c.x - t.b.x) * (p.z - t.c.z)) / d;
    const float l2 = ((t.c.z - t.a.z) * (p.x - t.c.x) + (t.a.x - t.c.x) * (p.z - t.c.z)) / d;
    const float l3 = 1.0f - l1 - l2;
    constexpr float kEdge = -1e-4f;
    if (l1 < kEdge || l2 < kEdge || l3 < kEdge) continue;
    const float h = l1 * t.a.y + l2 * t.b.y + l3 * t.c.y;
    const float lift = p.y - h;
    if (lift > below || lift < -above || std::fabs(lift) >= best) continue;
    best = std::fabs(lift);
    out.y = h;
  }
  return out;
}

}  // namespace engine::nav_detail
