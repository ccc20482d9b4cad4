// Agent movement: a Detour path corridor per agent, walked corner to corner at `speed`
// with acceleration and braking, kept on the mesh surface by the corridor's moves.
#include "engine/nav/nav_mesh_agent.h"

#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/nav/detour_mesh.h"
#include "engine/nav/nav_mesh_world.h"

namespace engine {

using nav_detail::F3;
using nav_detail::toVec;

namespace {
constexpr int kLookAhead = 8;      // corners considered per step
constexpr float kArrival = 0.01f;  // closer than this to the end counts as there
constexpr float kFollow = 1e-3f;   // a transform moved further than this was moved by others
constexpr float kFar = 1e30f;
}  // namespace

struct NavMeshAgent::Impl {
  Impl() {
    corridor.init(nav_detail::kMaxPathPolys);
    path.corners.reserve(nav_detail::kMaxCorners);
  }
  dtPathCorridor corridor;
  std::uint64_t meshVersion = 0;  // the mesh the corridor belongs to; 0 = not placed
  bool travelling = false;
  bool aimed = false;  // a destination was ever planned
  Vec3 requested{};
  Vec3 destination{};
  NavPathStatus status = NavPathStatus::Invalid;
  Vec3 synced{};  // the transform position last written or adopted
  float currentSpeed = 0;
  Vec3 velocity{};
  NavPath path;  // corners cache
  bool pathDirty = true;
  std::uint64_t pathVersion = 0;
  dtPolyRef polys[nav_detail::kMaxPathPolys];
};

NavMeshAgent::NavMeshAgent() : impl_(std::make_unique<Impl>()) {}
NavMeshAgent::~NavMeshAgent() = default;

GS_NO_METHODS(NavMeshAgent)

void NavMeshAgent::OnEnable() {
  // Whatever moved the object while the agent was off, it starts from where it stands.
  impl_->meshVersion = 0;
  Runtime::current().service<NavMeshWorld>().add(this);
}

void NavMeshAgent::OnDisable() {
  if (auto* world = Runtime::current().findService<NavMeshWorld>()) world->remove(this);
  impl_->velocity = {};
  impl_->currentSpeed = 0;
}

nav_detail::DetourMesh* NavMeshAgent::ready() {
  NavMeshWorld& world = Runtime::current().service<NavMeshWorld>();
  nav_detail::DetourMesh* mesh = world.mesh();
  if (!mesh) return nullptr;
  if (impl_->meshVersion != world.meshVersion() && !place(*mesh, transform().position()))
    return nullptr;
  return mesh;
}

bool NavMeshAgent::place(nav_detail::DetourMesh& mesh, Vec3 position) {
  Impl& s = *impl_;
  dtPolyRef ref = 0;
  Vec3 onMesh;
  if (!mesh.nearest(position - Vec3::up() * baseOffset, ref, onMesh)) return false;
  s.corridor.reset(ref, F3(onMesh));
  s.meshVersion = Runtime::current().service<NavMeshWorld>().meshVersion();
  s.synced = position;
  s.velocity = {};
  s.currentSpeed = 0;
  s.pathDirty = true;
  if (s.travelling) replan(mesh);
  return true;
}

bool NavMeshAgent::followTransform(nav_detail::DetourMesh& mesh) {
  const Vec3 now = transform().position();
  if (Distance(now, impl_->synced) <= kFollow) return true;
  return place(mesh, now);
}

bool NavMeshAgent::replan(nav_detail::DetourMesh& mesh) {
  Impl& s = *impl_;
  int count = 0;
  Vec3 end;
  s.pathDirty = true;
  s.status = mesh.plan(s.corridor.getFirstPoly(), toVec(s.corridor.getPos()), s.requested, s.polys,
                       count, end);
  if (s.status == NavPathStatus::Invalid) {
    s.travelling = false;
    return false;
  }
  s.corridor.setCorridor(F3(end), s.polys, count);
  s.destination = mesh.ground(end);
  s.travelling = true;
  s.aimed = true;
  return true;
}

bool NavMeshAgent::SetDestination(Vec3 target) {
  if (!nav_detail::isFinite(target)) {
    Log::Warning("NavMeshAgent on '" + gameObject().name() +
                 "': the destination is not a finite point; ignored.");
    return false;
  }
  nav_detail::DetourMesh* mesh = ready();
  if (!mesh) return false;
  followTransform(*mesh);
  Impl& s = *impl_;
  // Asked again for the goal it is already walking to (game code does this every frame).
  if (s.travelling && NearlyEqual(target, s.requested)) return true;
  s.requested = target;
  return replan(*mesh);
}

void NavMeshAgent::arrive() {
  Impl& s = *impl_;
  s.travelling = false;
  s.velocity = {};
  s.currentSpeed = 0;
  s.pathDirty = true;
}

void NavMeshAgent::ResetPath() { arrive(); }

bool NavMeshAgent::Warp(Vec3 position) {
  if (!nav_detail::isFinite(position)) {
    Log::Warning("NavMeshAgent on '" + gameObject().name() +
                 "': cannot warp to a point that is not finite.");
    return false;
  }
  nav_detail::DetourMesh* mesh = ready();
  if (!mesh) return false;
  arrive();
  if (!place(*mesh, position + Vec3::up() * baseOffset)) return false;
  transform().setPosition(mesh->ground(toVec(impl_->corridor.getPos())) + Vec3::up() * baseOffset);
  impl_->synced = transform().position();
  return true;
}

void NavMeshAgent::step(float dt) {
  nav_detail::DetourMesh* mesh = ready();
  if (!mesh) return;
  followTransform(*mesh);
  Impl& s = *impl_;
  if (!s.travelling || isStopped) {
    s.velocity = {};
    s.currentSpeed = 0;
    return;
  }

  float cv[kLookAhead * 3];
  unsigned char cf[kLookAhead];
  dtPolyRef cr[kLookAhead];
  const int nc = s.corridor.findCorners(cv, cf, cr, kLookAhead, mesh->query(), mesh->filter());
  Vec3 pos = toVec(s.corridor.getPos());
  if (nc == 0) {
    arrive();
    return;
  }
  // The distance to go is known once the end is among the corners in view.
  float toEnd = kFar;
  if (cf[nc - 1] & DT_STRAIGHTPATH_END) {
    toEnd = 0;
    Vec3 prev = pos;
    for (int i = 0; i < nc; ++i) {
      toEnd += Distance(prev, toVec(cv + 3 * i));
      prev = toVec(cv + 3 * i);
    }
  }
  const float stopAt = std::max(stoppingDistance, 0.0f);
  if (toEnd <= stopAt + kArrival) {
    arrive();
    return;
  }

  const float top = std::max(speed, 0.0f);
  if (acceleration > 0) {
    s.currentSpeed = mathf::MoveTowards(s.currentSpeed, top, acceleration * dt);
    // Brake so as to come to rest at the stopping point, not beyond it.
    if (toEnd < kFar)
      s.currentSpeed = std::min(s.currentSpeed, std::sqrt(2 * acceleration * (toEnd - stopAt)));
  } else {
    s.currentSpeed = top;
  }
  float budget = s.currentSpeed * dt;
  if (toEnd < kFar) budget = std::min(budget, toEnd - stopAt);

  // One corridor move per leg, so that a step through a corner never cuts across it.
  const Vec3 start = pos;
  for (int i = 0; i < nc && budget > 1e-6f; ++i) {
    const Vec3 corner = toVec(cv + 3 * i);
    const float d = Distance(pos, corner);
    const Vec3 goal = d <= budget ? corner : pos + (corner - pos) * (budget / d);
    budget -= std::min(d, budget);
    if (!s.corridor.movePosition(F3(goal), mesh->query(), mesh->filter())) break;
    pos = toVec(s.corridor.getPos());
  }

  s.velocity = (pos - start) / dt;
  transform().setPosition(mesh->ground(pos) + Vec3::up() * baseOffset);
  s.synced = transform().position();
  if (updateRotation) turn(s.velocity, dt);
  s.pathDirty = true;
}

void NavMeshAgent::turn(Vec3 motion, float dt) {
  const Vec3 flat{motion.x, 0, motion.z};
  if (flat.sqrLength() < 1e-8f) return;
  Transform& t = transform();
  t.setRotation(
      RotateTowards(t.rotation(), Quat::LookRotation(flat), std::max(angularSpeed, 0.0f) * dt));
}

Vec3 NavMeshAgent::destination() const {
  return impl_->aimed ? impl_->destination : transform().position();
}

bool NavMeshAgent::hasPath() const { return impl_->travelling; }

NavPathStatus NavMeshAgent::pathStatus() const { return impl_->status; }

const NavPath& NavMeshAgent::path() const {
  Impl& s = *impl_;
  const NavMeshWorld* world = Runtime::current().findService<NavMeshWorld>();
  const std::uint64_t version = world ? world->meshVersion() : 0;
  if (!s.pathDirty && s.pathVersion == version) return s.path;
  s.pathDirty = false;
  s.pathVersion = version;
  s.path.corners.clear();
  s.path.status = s.status;
  // A corridor from an older mesh is replanned at the next step; until then there is none.
  if (s.travelling && world && world->mesh_ && s.meshVersion == version)
    world->mesh_->corners(toVec(s.corridor.getPos()), toVec(s.corridor.getTarget()),
                          s.corridor.getPath(), s.corridor.getPathCount(), s.path);
  return s.path;
}

float NavMeshAgent::remainingDistance() const { return hasPath() ? path().length() : 0.0f; }

Vec3 NavMeshAgent::velocity() const { return impl_->velocity; }

bool NavMeshAgent::isOnNavMesh() const {
  const NavMeshWorld* world = Runtime::current().findService<NavMeshWorld>();
  return world && world->mesh_ && impl_->meshVersion == world->meshVersion();
}

}  // namespace engine
