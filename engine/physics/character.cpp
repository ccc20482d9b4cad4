// The player's body: capsule sweeps that slide along walls and climb steps, gravity, and
// being pushed out of whatever moved into it.
#include <algorithm>
#include <cmath>

#include "engine/physics/world_impl.h"

namespace engine {

using namespace physics_detail;

namespace {

constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;

struct SweepHit {
  bool hit = false;
  float fraction = 1;
  Vec3 normal{};
};

// The nearest solid surface on the way, ignoring the body itself, what moves with it, and
// surfaces it is already leaving (so that a capsule resting on the ground can walk).
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  SweepCallback(const PhysicsWorld::Impl& w, const ColliderProxy& s, btVector3 d) : world(w), self(s), dir(d) {
    m_collisionFilterGroup = kQueryGroup;
    m_collisionFilterMask = kSolidGroups;
  }
  const PhysicsWorld::Impl& world;
  const ColliderProxy& self;
  btVector3 dir;
  SweepHit best;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!(proxy->m_collisionFilterGroup & kSolidGroups)) return false;
    return proxy->m_clientObject != self.object.get();
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const ColliderProxy* p = world.leafProxy(r.m_hitCollisionObject, child);
    if (!p || p == &self || p->ownerObject == self.ownerObject) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(dir) >= 0) return m_closestHitFraction;
    if (!best.hit || r.m_hitFraction < best.fraction) best = {true, r.m_hitFraction, fromBt(n.normalized())};
    m_closestHitFraction = std::min(m_closestHitFraction, r.m_hitFraction);
    return m_closestHitFraction;
  }
};

// The deepest overlap with a solid shape, as the push that ends it.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  PenetrationCallback(const PhysicsWorld::Impl& w, const ColliderProxy& s) : world(w), self(s) {
    m_collisionFilterGroup = kQueryGroup;
    m_collisionFilterMask = kSolidGroups;
  }
  const PhysicsWorld::Impl& world;
  const ColliderProxy& self;
  float deepest = 0;
  Vec3 push{};

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!(proxy->m_collisionFilterGroup & kSolidGroups)) return false;
    return proxy->m_clientObject != self.object.get();
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    float d = cp.getDistance();
    if (d >= -1e-4f) return 0;
    bool selfFirst = w0->getCollisionObject() == self.object.get();
    const btCollisionObjectWrapper* otherWrap = selfFirst ? w1 : w0;
    auto* p = static_cast<const ColliderProxy*>(otherWrap->getCollisionShape()->getUserPointer());
    if (!p || p->ownerObject == self.ownerObject) return 0;
    if (-d <= deepest) return 0;
    // The normal points from the second shape to the first.
    Vec3 n = fromBt(cp.m_normalWorldOnB) * (selfFirst ? 1.0f : -1.0f);
    deepest = -d;
    push = n * deepest;
    return 0;
  }
};

class Mover {
 public:
  // `grounded` and `verticalSpeed` are the body's own state, updated as the move goes.
  Mover(PhysicsWorld::Impl& w, ColliderProxy& p, bool& grounded, float& verticalSpeed)
      : world_(w), p_(p), body_(*p.character), grounded_(grounded), verticalSpeed_(verticalSpeed), pos_(p.pose.p),
        skin_(std::max(body_.skinWidth, 1e-4f)),
        minGroundY_(std::cos(std::clamp(body_.slopeLimit, 0.0f, 89.0f) * kDeg2Rad)) {}

  Vec3 pos() const { return pos_; }
  int flags() const { return flags_; }

  bool walkable(Vec3 n) const { return n.y >= minGroundY_; }

  SweepHit sweep(Vec3 delta) const {
    if (delta.sqrLength() < 1e-12f) return {};
    auto* shape = static_cast<btConvexShape*>(p_.shape.get());
    btTransform from(btQuaternion::getIdentity(), toBt(pos_));
    btTransform to(btQuaternion::getIdentity(), toBt(pos_ + delta));
    SweepCallback cb(world_, p_, toBt(delta));
    world_.world.convexSweepTest(shape, from, to, cb, 0);
    return cb.best;
  }

  // Distance to travel towards a hit so that `skin` is left between the surfaces.
  float approach(const SweepHit& h, Vec3 dir, float len) const {
    float facing = std::max(-Dot(dir, h.normal), 0.1f);
    return std::max(0.0f, h.fraction * len - skin_ / facing);
  }

  // Moves along `delta`, sliding along what it meets. With `flatWalls`, steep surfaces
  // block only sideways (walking never climbs a wall).
  void slide(Vec3 delta, bool flatWalls) {
    const Vec3 wanted = delta;
    for (int i = 0; i < kSlideIterations; ++i) {
      float len = delta.length();
      if (len < 1e-5f) return;
      Vec3 dir = delta / len;
      SweepHit h = sweep(delta);
      if (!h.hit) {
        pos_ += delta;
        return;
      }
      float travel = approach(h, dir, len);
      pos_ += dir * travel;
      Vec3 n = h.normal;
      if (walkable(n)) {
        flags_ |= kCollidedBelow;
      } else if (n.y < -0.5f) {
        flags_ |= kCollidedAbove;
      } else {
        flags_ |= kCollidedSides;
        if (flatWalls) n = Vec3{n.x, 0, n.z}.normalized();
      }
      Vec3 rest = dir * (len - travel);
      delta = rest - n * Dot(rest, n);
      if (Dot(delta, wanted) <= 0) return;  // a corner: stop rather than turn back
    }
  }

  // Straight up or down; true when it hit something.
  bool vertical(float dy, SweepHit* out = nullptr) {
    if (dy == 0) return false;
    float sign = dy > 0 ? 1.0f : -1.0f;
    float len = std::fabs(dy) + skin_;
    Vec3 dir{0, sign, 0};
    SweepHit h = sweep(dir * len);
    if (out) *out = h;
    if (!h.hit) {
      pos_.y += dy;
      return false;
    }
    pos_.y += sign * std::max(0.0f, h.fraction * len - skin_);
    return true;
  }

  // Gravity's share of one step: fall, land on walkable ground, slide down steep ground.
  void fall(float dy) {
    if (dy == 0) return;
    SweepHit h;
    bool hit = vertical(dy, &h);
    if (dy > 0) {
      if (hit) {
        flags_ |= kCollidedAbove;
        verticalSpeed_ = std::min(verticalSpeed_, 0.0f);
      }
      grounded_ = false;
      return;
    }
    if (!hit) {
      grounded_ = false;
      return;
    }
    if (walkable(h.normal)) {
      flags_ |= kCollidedBelow;
      grounded_ = true;
      verticalSpeed_ = 0;
      return;
    }
    grounded_ = false;
    float len = std::fabs(dy) + skin_;
    Vec3 rest{0, -(len - h.fraction * len), 0};
    slide(rest - h.normal * Dot(rest, h.normal), false);
  }

  void walk(Vec3 horizontal) {
    if (horizontal.sqrLength() < 1e-12f) return;
    float step = grounded_ ? std::max(body_.stepOffset, 0.0f) : 0.0f;
    if (step > 0) {
      // Up by a step, across, and back down: kept only if it lands on walkable ground, so
      // that a low step is climbed but a wall's top edge is never hung on.
      const Vec3 start = pos_;
      const int startFlags = flags_;
      vertical(step);
      float raised = pos_.y - start.y;
      slide(horizontal, true);
      SweepHit h;
      if (vertical(-(raised + step), &h) && walkable(h.normal)) {
        flags_ |= kCollidedBelow;
        return;
      }
      pos_ = start;
      flags_ = startFlags;
    }
    slide(horizontal, true);
  }

  void depenetrate() {
    btCollisionObject& obj = *p_.object;
    for (int i = 0; i < kDepenetrationIterations; ++i) {
      obj.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(pos_)));
      PenetrationCallback cb(world_, p_);
      world_.world.contactTest(&obj, cb);
      if (cb.deepest <= 0) return;
      pos_ += cb.push + cb.push.normalized() * 1e-3f;
    }
  }

  void commit() {
    Transform& t = body_.transform();
    Vec3 offset = t.TransformPoint(body_.center) - t.position();
    t.setPosition(pos_ - offset);
    world_.setObjectPose(p_, {pos_, Quat::identity()});
  }

 private:
  PhysicsWorld::Impl& world_;
  ColliderProxy& p_;
  CharacterBody& body_;
  bool& grounded_;
  float& verticalSpeed_;
  Vec3 pos_;
  float skin_;
  float minGroundY_;
  int flags_ = kCollidedNone;
};

}  // namespace

int PhysicsWorld::Impl::moveCharacter(ColliderProxy& p, Vec3 delta) {
  CharacterBody& body = *p.character;
  Mover m(*this, p, body.grounded_, body.verticalSpeed_);
  m.walk({delta.x, 0, delta.z});
  if (delta.y != 0) {
    SweepHit h;
    bool hit = m.vertical(delta.y, &h);
    if (delta.y < 0 && hit && m.walkable(h.normal)) body.grounded_ = true;
  }
  m.commit();
  body.flags_ = m.flags();
  return m.flags();
}

void PhysicsWorld::Impl::nearObjects(const btCollisionObject* obj,
                                      std::vector<std::pair<const btCollisionObject*, btTransform>>& out) {
  out.clear();
  const btBroadphasePairArray& arr = world.getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < arr.size(); ++i) {
    const auto* a = static_cast<const btCollisionObject*>(arr[i].m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(arr[i].m_pProxy1->m_clientObject);
    if (a == obj) out.emplace_back(b, b->getWorldTransform());
    else if (b == obj) out.emplace_back(a, a->getWorldTransform());
  }
}

namespace {
bool sameNear(const std::vector<std::pair<const btCollisionObject*, btTransform>>& x,
              const std::vector<std::pair<const btCollisionObject*, btTransform>>& y) {
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i) {
    const btTransform& s = x[i].second;
    const btTransform& t = y[i].second;
    if (x[i].first != y[i].first || !(s.getOrigin() == t.getOrigin()) || !(s.getBasis()[0] == t.getBasis()[0]) ||
        !(s.getBasis()[1] == t.getBasis()[1]) || !(s.getBasis()[2] == t.getBasis()[2]))
      return false;
  }
  return true;
}
}  // namespace

void PhysicsWorld::Impl::stepCharacters(float dt) {
  for (size_t i = 0; i < characters.size(); ++i) {
    ColliderProxy& p = *characters[i];
    if (!p.object) continue;
    CharacterBody& body = *p.character;
    // A player standing still on still ground: the step would find the same ground again.
    const bool atRest = body.grounded_ && body.verticalSpeed_ == 0 && body.useGravity;
    if (atRest && p.rest.valid && p.rest.version == body.transform().version() && p.rest.object == p.object.get() &&
        p.rest.gravity == gravity) {
      nearObjects(p.object.get(), scratchNear);
      if (sameNear(scratchNear, p.rest.near)) continue;
    }
    Mover m(*this, p, body.grounded_, body.verticalSpeed_);
    m.depenetrate();
    if (body.useGravity) body.verticalSpeed_ += gravity.y * dt;
    m.fall(body.verticalSpeed_ * dt);
    m.commit();
    p.rest.valid = body.grounded_ && body.verticalSpeed_ == 0 && body.useGravity;
    if (p.rest.valid) {
      p.rest.version = body.transform().version();
      p.rest.object = p.object.get();
      p.rest.gravity = gravity;
      nearObjects(p.object.get(), p.rest.near);
    }
  }
}

}  // namespace engine
