// Builds the navigation mesh from marker boxes with Recast's single-tile pipeline, then
// hands it to Detour.
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/core/assert.h"
#include "engine/core/cache_file.h"
#include "engine/core/log.h"
#include "engine/nav/detour_mesh.h"

#ifndef GS_NAV_BUILD_HASH
// Goes into inputHash, so a build that defines another value gets other cache file names. With
// this fallback the names follow the inputs alone.
#define GS_NAV_BUILD_HASH "unknown"
#endif

namespace engine::nav_detail {
namespace {

constexpr unsigned short kWalkFlag = 1;
// Size of the node pool given to the path query; it limits how much of the mesh one search can
// explore.
constexpr int kMaxSearchNodes = 2048;
// About 600 x 600 m at the default cell size; larger grounds are a scene mistake.
constexpr long kMaxCells = 4'000'000;

// One deleter for all the Recast objects: the overload picks the matching free function, so each
// early return in `build` releases what was allocated so far.
struct RcFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RcFree>;

// The box's edge along `axis`, or, for a flat box, the direction its missing edge would take.
Vec3 boxAxis(const BoxCorners& b, int axis) {
  // Corner numbers are bit masks, one bit per axis, so corner 1 << axis differs from corner 0
  // along that axis only.
  Vec3 d = b.p[1 << axis] - b.p[0];
  if (d.sqrLength() > 1e-12f) return d;
  // The cross product of the other two edges stands in for the missing one. For a floor flat in y,
  // u is the z edge and v the x edge, which gives the y direction.
  Vec3 u = b.p[1 << ((axis + 1) % 3)] - b.p[0];
  Vec3 v = b.p[1 << ((axis + 2) % 3)] - b.p[0];
  return Cross(u, v);
}

// Twelve triangles, each wound so that its normal points out of the box: the walkable test
// reads the normal, so the top faces must face up even under mirrored transforms.
void appendBox(const BoxCorners& b, std::vector<float>& verts, std::vector<int>& tris) {
  // Indices are offset by the vertices already stored, so a second box starts at 8.
  const int base = static_cast<int>(verts.size() / 3);
  for (const Vec3& p : b.p) verts.insert(verts.end(), {p.x, p.y, p.z});
  for (int axis = 0; axis < 3; ++axis) {
    const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
    const Vec3 dir = boxAxis(b, axis);
    for (int side = 0; side < 2; ++side) {
      // Builds a corner number from the side bit and the two in-face bits. For axis 1, side 1 the
      // loop round the face is 2, 6, 7, 3.
      auto at = [&](int u, int v) { return (side << axis) | (u << a1) | (v << a2); };
      int q[4] = {at(0, 0), at(1, 0), at(1, 1), at(0, 1)};
      const Vec3 n = Cross(b.p[q[1]] - b.p[q[0]], b.p[q[2]] - b.p[q[0]]);
      const Vec3 outward = side ? dir : -dir;
      // Swapping the second and fourth corners reverses the winding and keeps the diagonal, so
      // both triangles below stay valid.
      if (Dot(n, outward) < 0) std::swap(q[1], q[3]);
      tris.insert(tris.end(), {base + q[0], base + q[1], base + q[2]});
      tris.insert(tris.end(), {base + q[0], base + q[2], base + q[3]});
    }
  }
}

// The box's outline seen from above (convex hull of its corners), as x, y, z triples.
std::vector<float> footprint(const BoxCorners& b) {
  std::vector<Vec3> pts(std::begin(b.p), std::end(b.p));
  // The monotone chain method needs the points in order of x, then z. One pass builds one side of
  // the outline and a pass back builds the other.
  std::sort(pts.begin(), pts.end(),
            [](Vec3 a, Vec3 c) { return a.x < c.x || (a.x == c.x && a.z < c.z); });
  // Twice the signed area of the triangle in the xz plane. Zero or less means the middle point
  // lies inside, on the line or on a duplicate, and the loops drop it.
  auto turn = [](Vec3 o, Vec3 a, Vec3 c) {
    return (a.x - o.x) * (c.z - o.z) - (a.z - o.z) * (c.x - o.x);
  };
  std::vector<Vec3> hull(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && turn(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // `lower` keeps this pass from popping points that belong to the finished first chain.
  for (size_t i = pts.size() - 1, lower = k + 1; i > 0; --i) {
    while (k >= lower && turn(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
    hull[k++] = pts[i - 1];
  }
  // The last point repeats the first, so it is cut: an upright box ends with k = 5 and returns 4
  // corners, or 12 floats.
  hull.resize(k > 1 ? k - 1 : k);
  std::vector<float> out;
  for (const Vec3& p : hull) out.insert(out.end(), {p.x, p.y, p.z});
  return out;
}

// The length is given because the literal holds a zero byte, where a plain conversion would stop.
constexpr std::string_view kNavMagic{"GSNAV02\0", 8};

// What the mesh is built from: the boxes, the settings and this file's own code.
std::uint64_t inputHash(const std::vector<BoxCorners>& walkable, const std::vector<BoxCorners>& obstacles,
                        const NavBuildSettings& s) {
  std::uint64_t h = stableHash(GS_NAV_BUILD_HASH, std::strlen(GS_NAV_BUILD_HASH));
  for (const auto* list : {&walkable, &obstacles}) {
    const std::uint64_t n = list->size();
    // The count goes in before the boxes. Without it, a box moved from the end of one list to the
    // start of the other would feed the same bytes and give the same hash.
    h = stableHash(&n, sizeof n, h);
    for (const BoxCorners& b : *list)
      for (const Vec3& p : b.p) {
        const float f[3] = {p.x, p.y, p.z};
        h = stableHash(f, sizeof f, h);
      }
  }
  // Every setting that shapes the mesh has to be hashed here or below; one left out could change
  // while the old cached mesh is still read back.
  const float f[] = {s.cellSize,       s.cellHeight,         s.agentHeight,
                     s.agentRadius,    s.agentMaxClimb,      s.agentMaxSlope,
                     s.maxEdgeLength,  s.maxSimplificationError, s.minRegionSize,
                     s.mergeRegionSize, s.detailSampleDistance, s.detailSampleMaxError};
  h = stableHash(f, sizeof f, h);
  return stableHash(&s.vertsPerPoly, sizeof s.vertsPerPoly, h);
}

// Only ever widens, so lo and hi must start as an inverted box or as valid bounds.
void growBounds(const BoxCorners& b, Vec3& lo, Vec3& hi) {
  for (const Vec3& p : b.p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
}

}  // namespace

std::unique_ptr<DetourMesh> DetourMesh::build(const std::vector<BoxCorners>& walkable,
                                              const std::vector<BoxCorners>& obstacles,
                                              const NavBuildSettings& s, std::string& error,
                                              const std::filesystem::path& cacheFolder) {
  GS_ASSERT(s.cellSize > 0 && s.cellHeight > 0, "navigation cell sizes must be positive");
  GS_ASSERT(s.vertsPerPoly >= 3 && s.vertsPerPoly <= DT_VERTS_PER_POLYGON,
            "navigation polygons need 3 to 6 vertices");
  if (walkable.empty()) {
    error = "no walkable ground is marked";
    return nullptr;
  }
  for (const auto* list : {&walkable, &obstacles})
    for (const BoxCorners& b : *list)
      for (const Vec3& p : b.p)
        if (!isFinite(p)) {
          error = "a marker box has a corner that is not a finite point";
          return nullptr;
        }

  // Voxel units, rounded the way that keeps an agent safe (taller, wider, lower climb).
  constexpr float kEps = 1e-4f;
  rcConfig cfg;
  // Fields not set below, such as the border and tile sizes, stay zero, as suits a single tile.
  std::memset(&cfg, 0, sizeof cfg);
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // At a cell height of 0.2, an agent 1.75 high takes ceil(8.75) = 9 cells and a climb of 0.5
  // takes floor(2.5) = 2. kEps keeps a quotient that is whole but for float error from being
  // rounded a cell too far.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch - kEps));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch + kEps));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs - kEps));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = s.maxSimplificationError;
  // Region sizes are side lengths in cells and Recast wants areas, so 8 becomes 64.
  cfg.minRegionArea = static_cast<int>(s.minRegionSize * s.minRegionSize);
  cfg.mergeRegionArea = static_cast<int>(s.mergeRegionSize * s.mergeRegionSize);
  cfg.maxVertsPerPoly = s.vertsPerPoly;
  // Zero turns off the extra height samples; otherwise the distance is turned from cells into
  // world units.
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;

  // The grid spans the walkable ground; its height also covers obstacles and head room.
  Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (const BoxCorners& b : walkable) growBounds(b, lo, hi);
  Vec3 olo = lo, ohi = hi;
  for (const BoxCorners& b : obstacles) growBounds(b, olo, ohi);
  // Only the height takes in the obstacles; x and z stay with the walkable ground. One cell is
  // added below the lowest point and the agent's height above the highest.
  lo.y = std::min(lo.y, olo.y) - cfg.ch;
  hi.y = std::max(hi.y, ohi.y) + s.agentHeight;
  rcVcopy(cfg.bmin, F3(lo));
  rcVcopy(cfg.bmax, F3(hi));
  // The size is rounded to the nearest cell, so ground narrower than half a cell gives 0 and is
  // refused below.
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (cfg.width <= 0 || cfg.height <= 0) {
    error = "the walkable ground has no area";
    return nullptr;
  }
  if (long(cfg.width) * long(cfg.height) > kMaxCells) {
    error = "the walkable ground is too large (" + std::to_string(cfg.width) + " x " +
            std::to_string(cfg.height) + " cells)";
    return nullptr;
  }

  rcContext ctx(false);
  std::vector<float> verts;
  std::vector<int> tris;
  // Walkable boxes must go in first: the slope test and the loop over `tops` treat the first
  // walkTris triangles as ground.
  for (const BoxCorners& b : walkable) appendBox(b, verts, tris);
  const int walkTris = static_cast<int>(tris.size() / 3);
  for (const BoxCorners& b : obstacles) appendBox(b, verts, tris);
  const int nverts = static_cast<int>(verts.size() / 3);
  const int ntris = static_cast<int>(tris.size() / 3);
  // Obstacle triangles keep area 0 (not walkable) whatever their slope.
  std::vector<unsigned char> areas(ntris, RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), walkTris,
                          areas.data());
  // The walkable faces of the ground boxes, which `ground` snaps to.
  std::vector<Tri> tops;
  // The kept file stores only the head and Detour's data, so these triangles are gathered before
  // the cache is looked up.
  for (int i = 0; i < walkTris; ++i) {
    if (areas[i] != RC_WALKABLE_AREA) continue;
    const int* t = &tris[3 * i];
    tops.push_back({toVec(&verts[3 * t[0]]), toVec(&verts[3 * t[1]]), toVec(&verts[3 * t[2]])});
  }

  // The same boxes and settings always build the same mesh: a kept one is read back.
  std::filesystem::path keptFile;
  // An empty folder leaves keptFile empty, which turns off both reading and writing the cache.
  if (!cacheFolder.empty()) keptFile = cacheFolder / ("navmesh-" + hexOf(inputHash(walkable, obstacles, s)) + ".nav");
  if (!keptFile.empty())
    if (std::optional<std::string> kept = readCacheFile(keptFile, kNavMagic, "Navigation mesh")) {
      if (auto mesh = fromKept(*kept, cfg.ch, std::move(tops), error)) return mesh;
      Log::Warning("Navigation mesh cache file " + keptFile.string() + " holds no usable mesh (" + error +
                   "); it is made again.");
      error.clear();
    }

  RcPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                     cfg.cs, cfg.ch)) {
    error = "out of memory for the height field";
    return nullptr;
  }
  if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid,
                            cfg.walkableClimb)) {
    error = "rasterising the marker boxes failed";
    return nullptr;
  }
  // The order matters: the first filter makes low steps walkable, and the next two then take away
  // spans beside a drop or under too low a ceiling, including those just added.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    error = "building the compact height field failed";
    return nullptr;
  }
  // The compact field holds all that later steps need, so the larger one is freed early.
  solid.reset();
  // Low obstacles would otherwise be stepped onto (the climb filter above makes their tops
  // walkable); clearing their footprint before erosion also keeps the radius around them.
  const float climb = cfg.walkableClimb * cfg.ch;
  for (const BoxCorners& b : obstacles) {
    std::vector<float> outline = footprint(b);
    // Fewer than three points enclose no area, as with an upright wall of no thickness.
    if (outline.size() < 9) continue;
    float ymin = b.p[0].y, ymax = b.p[0].y;
    for (const Vec3& p : b.p) ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
    // The range reaches one climb below and above the box, so it covers both the ground it stands
    // on and its top. An obstacle from 0 to 0.3 with a climb of 0.4 clears from -0.4 to 0.7.
    rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(outline.size() / 3), ymin - climb,
                         ymax + climb, RC_NULL_AREA, *chf);
  }
  // Each step reads the result of the one before: erosion takes the agent's radius off the edges,
  // the distance field measures what is left, and the regions grow from it.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = "building the walkable regions failed";
    return nullptr;
  }

  RcPtr<rcContourSet> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
    error = "tracing the region outlines failed";
    return nullptr;
  }
  if (cset->nconts == 0) {
    error = "no walkable area is left once obstacles and the agent's radius are taken off";
    return nullptr;
  }
  RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) || pmesh->npolys == 0) {
    error = "building the polygon mesh failed";
    return nullptr;
  }
  RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                       cfg.detailSampleMaxError, *dmesh)) {
    error = "building the height detail failed";
    return nullptr;
  }
  // The height detail still samples the compact field, so neither can be freed before this point.
  chf.reset();
  cset.reset();

  // Without a flag the default query filter rejects every polygon.
  for (int i = 0; i < pmesh->npolys; ++i)
    pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params;
  // Zeroed fields mean no off-mesh links and a tile at position 0, 0.
  std::memset(&params, 0, sizeof params);
  // These pointers are only borrowed: dtCreateNavMeshData copies the arrays into one block, so
  // pmesh and dmesh need to live just until it returns.
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = climb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  // The bounding volume tree lets Detour find the polygons near a point without testing each one.
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  // Detour allocates `data` itself. From here it must be passed to `finish`, which takes it over.
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    error = "packing the navigation data failed (too many vertices?)";
    return nullptr;
  }
  Kept head{pmesh->npolys, {pmesh->bmin[0], pmesh->bmin[1], pmesh->bmin[2]},
            {pmesh->bmax[0], pmesh->bmax[1], pmesh->bmax[2]}};
  if (!keptFile.empty()) {
    // The layout is the raw head followed by Detour's block, as fromKept reads it. It is written
    // before `finish` because the mesh works inside that block, linking polygons in place, and may
    // free it.
    std::string payload(reinterpret_cast<const char*>(&head), sizeof head);
    payload.append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(dataSize));
    writeCacheFile(keptFile, kNavMagic, payload, "Navigation mesh");
  }
  return finish(head, data, dataSize, cfg.ch, std::move(tops), error);
}

// Last step for both fresh and kept data. It owns `data` from the call on: the mesh frees it
// through DT_TILE_FREE_DATA, or it is freed here when init fails.
std::unique_ptr<DetourMesh> DetourMesh::finish(const Kept& head, unsigned char* data, int dataSize,
                                               float cellHeight, std::vector<Tri> tops, std::string& error) {
  std::unique_ptr<DetourMesh> out(new DetourMesh());
  out->mesh_ = dtAllocNavMesh();
  if (!out->mesh_ || dtStatusFailed(out->mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);  // the mesh owns the data only once init succeeded
    error = "the navigation mesh rejected its data";
    return nullptr;
  }
  out->query_ = dtAllocNavMeshQuery();
  // The query searches mesh_, so the mesh has to be ready first. On failure `data` is not freed
  // here, as it already belongs to the mesh.
  if (!out->query_ || dtStatusFailed(out->query_->init(out->mesh_, kMaxSearchNodes))) {
    error = "the path search could not start";
    return nullptr;
  }
  out->polyCount_ = head.polyCount;
  out->cellHeight_ = cellHeight;
  out->tops_ = std::move(tops);
  out->bmin_ = toVec(head.bmin);
  out->bmax_ = toVec(head.bmax);
  return out;
}

std::unique_ptr<DetourMesh> DetourMesh::fromKept(const std::string& kept, float cellHeight, std::vector<Tri> tops,
                                                 std::string& error) {
  Kept head;
  // A file of exactly the head's size is refused too, since it would carry no mesh data.
  if (kept.size() <= sizeof head) {
    error = "too short";
    return nullptr;
  }
  // Copied out byte by byte because the string's buffer promises no alignment for Kept.
  std::memcpy(&head, kept.data(), sizeof head);
  const std::size_t size = kept.size() - sizeof head;
  // The mesh later releases this block with dtFree, so it has to come from dtAlloc.
  auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(size), DT_ALLOC_PERM));
  if (!data) {
    error = "out of memory";
    return nullptr;
  }
  std::memcpy(data, kept.data() + sizeof head, size);
  return finish(head, data, static_cast<int>(size), cellHeight, std::move(tops), error);
}

}  // namespace engine::nav_detail
