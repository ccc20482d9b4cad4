// The built navigation mesh and the Detour queries on it. Internal to engine/nav: nothing
// outside this folder includes it, so the library's types stay out of the public headers.
#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/nav/nav_types.h"

namespace engine::nav_detail {

// A marker box as its eight world-space corners (index bits: x, y, z; 1 = the + side).
struct BoxCorners {
  Vec3 p[8];
};

inline Vec3 toVec(const float* f) { return {f[0], f[1], f[2]}; }
// Detour takes points as float[3].
struct F3 {
  float v[3];
  explicit F3(Vec3 p) : v{p.x, p.y, p.z} {}
  operator const float*() const { return v; }
};
inline bool isFinite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 128;

class DetourMesh {
 public:
  // Runs the solo-mesh pipeline. On failure returns null and says why in `error`. With a
  // cache folder, a mesh built from the same boxes and settings before is read back from
  // it, and a new one is written there.
  static std::unique_ptr<DetourMesh> build(const std::vector<BoxCorners>& walkable,
                                           const std::vector<BoxCorners>& obstacles,
                                           const NavBuildSettings& settings, std::string& error,
                                           const std::filesystem::path& cacheFolder = {});
  ~DetourMesh();
  DetourMesh(const DetourMesh&) = delete;
  DetourMesh& operator=(const DetourMesh&) = delete;

  dtNavMeshQuery* query() const { return query_; }
  const dtQueryFilter* filter() const { return &filter_; }
  int polygonCount() const { return polyCount_; }

  // The mesh point nearest to `p`: searched close by first, then over the whole mesh.
  // `close` tells whether the close search found it.
  bool nearest(Vec3 p, dtPolyRef& ref, Vec3& point, bool* close = nullptr) const;
  // Polygons from a start on the mesh towards `target`. `end` is where the path really
  // ends: the snapped target, or the reachable point nearest to it.
  NavPathStatus plan(dtPolyRef startRef, Vec3 startPos, Vec3 target, dtPolyRef* polys, int& count,
                     Vec3& end) const;
  // The corners of a polygon corridor from `start` to `end`, written into `out.corners`.
  void corners(Vec3 start, Vec3 end, const dtPolyRef* polys, int count, NavPath& out) const;
  // `p` (a point from the mesh) moved onto the marked ground below or just above it. Mesh
  // heights come in whole cells and sit up to two cell heights high; this takes that off.
  Vec3 ground(Vec3 p) const;

 private:
  DetourMesh() = default;
  struct Tri {
    Vec3 a, b, c;
  };
  // What a kept mesh holds besides Detour's data.
  struct Kept {
    int polyCount = 0;
    float bmin[3]{}, bmax[3]{};
  };
  static std::unique_ptr<DetourMesh> finish(const Kept& head, unsigned char* data, int dataSize, float cellHeight,
                                            std::vector<Tri> tops, std::string& error);
  static std::unique_ptr<DetourMesh> fromKept(const std::string& kept, float cellHeight, std::vector<Tri> tops,
                                              std::string& error);

  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtQueryFilter filter_;
  int polyCount_ = 0;
  Vec3 bmin_{}, bmax_{};
  float cellHeight_ = 0;
  std::vector<Tri> tops_;  // the walkable faces of the ground boxes
};

}  // namespace engine::nav_detail
