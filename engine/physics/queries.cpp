// Rays against the physics world, and the Physics calls game code makes.
#include <cmath>

#include "engine/physics/physics.h"
#include "engine/physics/world_impl.h"

namespace engine {

using namespace physics_detail;

namespace {

// Answers ray queries. A Physics call looks up the current runtime's PhysicsWorld, which syncs the
// shapes, runs Bullet's ray test with a RayCallback and turns the nearest accepted collider into a
// RaycastHit. The callback filters twice, first by whole Bullet object and then by the collider
// actually struck, because one body can carry colliders on different layers. With no world
// present, a ray reports no hit.
constexpr float kUnboundedRay = 10000.0f;

// The nearest hit on a layer of the mask; triggers only when asked for.
struct RayCallback : btCollisionWorld::RayResultCallback {
  RayCallback(const PhysicsWorld::Impl& w, LayerMask m, bool t) : world(w), mask(m), triggers(t) {
    m_collisionFilterGroup = kQueryGroup;
    m_collisionFilterMask = kSolidGroups | (t ? kTriggerGroup : 0);
  }
  const PhysicsWorld::Impl& world;
  LayerMask mask;
  bool triggers;
  const ColliderProxy* best = nullptr;
  float fraction = 1;
  btVector3 normal{0, 0, 0};

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    int g = proxy->m_collisionFilterGroup;
    if (g & kTriggerGroup) {
      if (!triggers) return false;
    } else if (!(g & kSolidGroups)) {
      return false;
    }
    // A shape on no layer of the mask can never be the answer (its hits are passed over
    // below and leave the nearest one as it was), so its exact test is left out.
    return onMaskLayer(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  bool onMaskLayer(const btCollisionObject* obj) const {
    if (obj->getUserIndex() == kColliderObject)
      return mask.contains(static_cast<const ColliderProxy*>(obj->getUserPointer())->collider->gameObject().layer());
    if (obj->getUserIndex() != kBodyObject) return true;
    // One child on the mask is enough to keep the whole body; addSingleResult then checks the
    // layer of the child that was struck.
    for (const ColliderProxy* p : static_cast<const BodyProxy*>(obj->getUserPointer())->children)
      if (mask.contains(p->collider->gameObject().layer())) return true;
    return false;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound shape Bullet passes the child's index in m_triangleIndex. Without shape info
    // the index is -1, which leafProxy accepts only for a collider's own object or a body with a
    // single child.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const ColliderProxy* p = world.leafProxy(r.m_collisionObject, child);
    // Returning the fraction unchanged does not shorten the ray, so a collider off the mask cannot
    // hide one behind it.
    if (!p || !mask.contains(p->collider->gameObject().layer())) return m_closestHitFraction;
    if (best && r.m_hitFraction >= fraction) return m_closestHitFraction;
    best = p;
    fraction = r.m_hitFraction;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    m_collisionObject = r.m_collisionObject;
    // Shortens the ray to this hit, so that Bullet can pass over whatever lies farther away.
    m_closestHitFraction = r.m_hitFraction;
    return m_closestHitFraction;
  }
};

}  // namespace

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                           RaycastHit& hit, bool hitTriggers) {
  Vec3 dir = direction.normalized();
  // The negated comparison turns away NaN as well as zero and negative distances.
  if (dir.sqrLength() == 0 || !(maxDistance > 0)) return false;
  float len = std::isfinite(maxDistance) ? maxDistance : kUnboundedRay;
  // Shapes moved since the last step are hit where they are now. Passing false leaves pending
  // forces and impulses for the next fixedStep.
  impl_->sync(false);
  RayCallback cb(*impl_, mask, hitTriggers);
  impl_->world.rayTest(toBt(origin), toBt(origin + dir * len), cb);
  // On a miss the caller's `hit` keeps its old contents.
  if (!cb.best) return false;
  hit.collider = cb.best->collider;
  // The fraction runs from 0 to 1 along the ray: 0.25 of a ray 8 long gives a distance of 2.
  hit.distance = cb.fraction * len;
  hit.point = origin + dir * hit.distance;
  hit.normal = fromBt(cb.normal.normalized());
  return true;
}

// ---------------------------------------------------------------------------------------
// [SECTION] Physics

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layerMask,
                      RaycastHit& hit, bool hitTriggers) {
  auto* w = Runtime::current().findService<PhysicsWorld>();
  return w && w->raycast(origin, direction, maxDistance, layerMask, hit, hitTriggers);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layerMask) {
  RaycastHit hit;
  return Raycast(origin, direction, maxDistance, layerMask, hit);
}

Vec3 Physics::gravity() { return Runtime::current().service<PhysicsWorld>().gravity(); }
void Physics::setGravity(Vec3 g) { Runtime::current().service<PhysicsWorld>().setGravity(g); }

void Physics::SyncTransforms() {
  if (auto* w = Runtime::current().findService<PhysicsWorld>()) w->syncTransforms();
}

}  // namespace engine
