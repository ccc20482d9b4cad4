// Builds the mesh from the markers (lazily, once per scene unless asked again), answers
// path queries and steps every enabled agent after the frame's Update.
#include "engine/nav/nav_mesh_world.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/nav/detour_mesh.h"
#include "engine/nav/nav_markers.h"
#include "engine/nav/nav_mesh_agent.h"

namespace engine {
namespace {

// Bits 0, 1 and 2 of the corner index pick the + side on x, y and z, the order BoxCorners asks
// for. With a zero center and size {2, 4, 6}, index 5 (binary 101) gives the local corner (1, -2,
// 3), which the transform then takes to world space.
nav_detail::BoxCorners boxOf(const Transform& t, Vec3 center, Vec3 size) {
  nav_detail::BoxCorners b;
  for (int i = 0; i < 8; ++i) {
    const Vec3 local =
        center + Vec3{(i & 1 ? 0.5f : -0.5f) * size.x, (i & 2 ? 0.5f : -0.5f) * size.y,
                      (i & 4 ? 0.5f : -0.5f) * size.z};
    b.p[i] = t.TransformPoint(local);
  }
  return b;
}

}  // namespace

namespace {
// One folder for the whole process, empty until set. It is read at each build, so a change leaves
// a mesh already built as it is.
std::filesystem::path& cacheFolder() {
  static std::filesystem::path f;
  return f;
}
}  // namespace

const std::filesystem::path& NavMeshWorld::diskCacheFolder() { return cacheFolder(); }
void NavMeshWorld::setDiskCacheFolder(std::filesystem::path folder) { cacheFolder() = std::move(folder); }

NavMeshWorld::NavMeshWorld(Runtime& rt) : rt_(rt) {}
NavMeshWorld::~NavMeshWorld() = default;

bool NavMeshWorld::build() {
  std::vector<nav_detail::BoxCorners> walkable, obstacles;
  for (NavWalkable* w : rt_.findObjectsOfType<NavWalkable>())
    walkable.push_back(boxOf(w->transform(), w->center, w->size));
  for (NavObstacle* o : rt_.findObjectsOfType<NavObstacle>())
    obstacles.push_back(boxOf(o->transform(), o->center, o->size));
  std::string error;
  mesh_ = nav_detail::DetourMesh::build(walkable, obstacles, settings, error, cacheFolder());
  // Set on failure too, so that mesh() does not run a failing build again on every call.
  tried_ = true;
  // A new version makes agents place themselves again and stops remembered answers from matching,
  // even when the build failed.
  ++version_;
  if (!mesh_) {
    Log::Error("Navigation mesh not built: " + error + ".");
    return false;
  }
  return true;
}

int NavMeshWorld::polygonCount() const { return mesh_ ? mesh_->polygonCount() : 0; }

nav_detail::DetourMesh* NavMeshWorld::mesh() {
  if (!mesh_ && !tried_) build();
  return mesh_.get();
}

bool NavMeshWorld::calculatePath(Vec3 from, Vec3 to, NavPath& out) {
  // Fetched before the search because it may build the mesh, which changes version_.
  nav_detail::DetourMesh* m = mesh();
  for (const Answer& a : answers_)
    if (a.meshVersion == version_ && m && a.from == from && a.to == to) {
      out = a.path;
      return a.ok;
    }
  const bool ok = plan(from, to, out);
  if (!m) return ok;
  // Grows until full; after that the index wraps round and the oldest answer is overwritten.
  // Failed plans are kept too, so asking again for a hopeless path costs no new search.
  if (answers_.size() < kRememberedAnswers) answers_.emplace_back();
  Answer& a = answers_[nextAnswer_];
  nextAnswer_ = (nextAnswer_ + 1) % kRememberedAnswers;
  a.from = from;
  a.to = to;
  a.meshVersion = version_;
  a.ok = ok;
  a.path = out;
  return ok;
}

bool NavMeshWorld::plan(Vec3 from, Vec3 to, NavPath& out) {
  out.clear();
  if (!nav_detail::isFinite(from) || !nav_detail::isFinite(to)) return false;
  nav_detail::DetourMesh* m = mesh();
  if (!m) return false;
  dtPolyRef startRef = 0;
  Vec3 start;
  // The start snaps to the mesh however far away it lies; callers who need a limit can use
  // samplePosition first.
  if (!m->nearest(from, startRef, start)) return false;
  dtPolyRef polys[nav_detail::kMaxPathPolys];
  int count = 0;
  Vec3 end;
  const NavPathStatus status = m->plan(startRef, start, to, polys, count, end);
  if (status == NavPathStatus::Invalid) return false;
  m->corners(start, end, polys, count, out);
  // corners() reports failure only by leaving the list empty.
  if (out.corners.empty()) return false;
  out.status = status;
  return true;
}

bool NavMeshWorld::samplePosition(Vec3 p, float maxDistance, Vec3& hit) {
  nav_detail::DetourMesh* m = mesh();
  dtPolyRef ref = 0;
  Vec3 point;
  if (!m || !m->nearest(p, ref, point)) return false;
  // Grounded before the distance test, so the limit applies to the point handed back. A point 3
  // above flat ground fails with a maxDistance of 2, and `hit` stays untouched.
  point = m->ground(point);
  if (Distance(p, point) > maxDistance) return false;
  hit = point;
  return true;
}

void NavMeshWorld::update() {
  if (agents_.empty()) return;
  const float dt = Time::deltaTime();
  // A step divides by dt to get the velocity, so a paused frame must not reach it.
  if (dt <= 0 || !mesh()) return;
  // Stepping an agent calls no game code, so the list cannot change under this walk.
  for (NavMeshAgent* a : agents_) a->step(dt);
}

void NavMeshWorld::sceneUnloaded() {
  // The next scene has its own markers; agents kept across the load move onto its mesh.
  mesh_.reset();
  tried_ = false;
  ++version_;
}

void NavMeshWorld::add(NavMeshAgent* agent) {
  // An agent listed twice would be stepped twice in a frame.
  if (std::find(agents_.begin(), agents_.end(), agent) == agents_.end()) agents_.push_back(agent);
}

void NavMeshWorld::remove(NavMeshAgent* agent) {
  agents_.erase(std::remove(agents_.begin(), agents_.end(), agent), agents_.end());
}

bool NavMesh::CalculatePath(Vec3 from, Vec3 to, NavPath& path) {
  return Runtime::current().service<NavMeshWorld>().calculatePath(from, to, path);
}

bool NavMesh::SamplePosition(Vec3 p, Vec3& hit, float maxDistance) {
  return Runtime::current().service<NavMeshWorld>().samplePosition(p, maxDistance, hit);
}

}  // namespace engine
