// The physics service: keeps Bullet in step with the colliders and bodies, and runs the step.
//
// One physics step, in this order:
//  1. transforms in: shapes follow their objects (static ones too, when moved), kinematic
//     bodies take their object's pose, simulated bodies take a pose or velocity the game set;
//  2. character bodies: pushed out of anything that moved into them, then gravity;
//  3. the Bullet step (one step of exactly dt);
//  4. poses out: simulated bodies write their pose and velocity into their objects;
//  5. trigger contacts (contacts.cpp).
#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/physics/world_impl.h"

namespace engine {

using namespace physics_detail;

namespace {

// Narrowphase only where Bullet has something to solve: triggers are tested on their own
// after the step, and two shapes that physics never moves need no contacts between them.
void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!a->hasContactResponse() || !b->hasContactResponse()) return;
  if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return;
  // Two sleepers (trash lying on the forecourt): Bullet's own callback would stop here too.
  if (!a->isActive() && !b->isActive()) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

Vec3 absScale(Vec3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

void clearCompound(btCompoundShape& c) {
  while (c.getNumChildShapes() > 0) c.removeChildShapeByIndex(c.getNumChildShapes() - 1);
}

std::unique_ptr<btCollisionShape> makeShape(const ColliderGeometry& g, Vec3 s) {
  constexpr float kMin = 1e-3f;
  switch (g.kind) {
    case ColliderShape::Box: {
      Vec3 h = Scale(g.size, s) * 0.5f;
      return std::make_unique<btBoxShape>(
          btVector3(std::max(h.x, kMin), std::max(h.y, kMin), std::max(h.z, kMin)));
    }
    case ColliderShape::Sphere:
      return std::make_unique<btSphereShape>(std::max(g.radius * std::max({s.x, s.y, s.z}), kMin));
    case ColliderShape::Capsule: {
      const float axisScale[3] = {s.x, s.y, s.z};
      int axis = std::clamp(g.direction, 0, 2);
      float across = 0;
      for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, axisScale[i]);
      float r = std::max(g.radius * across, kMin);
      float cylinder = std::max(g.height * axisScale[axis] - 2 * r, 0.0f);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
      return std::make_unique<btCapsuleShape>(r, cylinder);
    }
  }
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// [SECTION] Service

PhysicsWorld::Impl::Impl(Runtime& r)
    : rt(r), dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
  world.setGravity(toBt(gravity));
  dispatcher.setNearCallback(&nearCallback);
  // Shapes we do not move keep their boxes; we refresh the ones we move ourselves.
  world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
  // Bullet objects leave the world before they are freed. The components are gone by now
  // (objects end before services), so they are not touched.
  for (auto& p : colliders) detach(*p);
  for (auto& b : bodies) removeFromWorld(*b);
}

PhysicsWorld::PhysicsWorld(Runtime& rt) : impl_(std::make_unique<Impl>(rt)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixedStep(float dt) {
  Impl& w = *impl_;
  w.sync(true);
  w.stepCharacters(dt);
  w.world.stepSimulation(dt, 0);
  w.writeBack();
  w.updateContacts();
}

void PhysicsWorld::syncTransforms() { impl_->sync(false); }
Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }
void PhysicsWorld::setGravity(Vec3 g) {
  impl_->gravity = g;
  impl_->world.setGravity(toBt(g));
}
int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->colliders.size()); }
int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsWorld::contactCount() const { return static_cast<int>(impl_->pairs.size()); }

// ---------------------------------------------------------------------------------------
// [SECTION] Registration

void PhysicsWorld::addCollider(Collider* c) {
  GS_ASSERT(c->proxy_ == nullptr, "a collider joins the physics world once");
  Impl& w = *impl_;
  auto p = std::make_unique<ColliderProxy>();
  p->collider = c;
  p->transform = &c->transform();
  p->serial = c->serial();
  p->order = w.nextColliderOrder++;
  p->character = dynamic_cast<CharacterBody*>(c);
  c->proxy_ = p.get();
  if (p->character) {
    if (w.characterByObject.count(&c->gameObject())) {
      Log::Error("'" + c->gameObject().name() + "' has two character bodies; the second is ignored.");
      c->proxy_ = nullptr;
      return;
    }
    w.characters.push_back(p.get());
    w.characterByObject[&c->gameObject()] = p.get();
    ++w.structureEpoch;
  }
  c->transform().watch();
  w.byTransform[&c->transform()].push_back(p.get());
  w.rescan = true;
  w.colliders.push_back(std::move(p));
}

void PhysicsWorld::removeCollider(Collider* c) {
  Impl& w = *impl_;
  ColliderProxy* p = c->proxy_;
  if (!p) return;
  const GameObject* owner = p->ownerObject;
  w.detach(*p);
  if (p->character) {
    std::erase(w.characters, p);
    w.characterByObject.erase(&c->gameObject());
    ++w.structureEpoch;
    // What moved with it finds its new owner at the next sync.
    for (auto& q : w.colliders)
      if (q->ownerObject == &c->gameObject()) q->ownerObject = nullptr;
  }
  c->proxy_ = nullptr;
  if (auto it = w.byTransform.find(p->transform); it != w.byTransform.end()) {
    std::erase(it->second, p);
    if (it->second.empty()) w.byTransform.erase(it);
  }
  c->transform().unwatch();
  std::erase_if(w.colliders, [p](const std::unique_ptr<ColliderProxy>& q) { return q.get() == p; });
  // Last: the exits may run game code that changes the world again.
  w.dropPairsOf(c, owner);
}

void PhysicsWorld::addBody(Rigidbody* rb) {
  GS_ASSERT(rb->proxy_ == nullptr, "a rigid body joins the physics world once");
  Impl& w = *impl_;
  if (w.bodyByObject.count(&rb->gameObject())) {
    Log::Error("'" + rb->gameObject().name() + "' has two rigid bodies; the second is ignored.");
    return;
  }
  auto b = std::make_unique<BodyProxy>();
  b->rb = rb;
  b->compound = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b->compound.get());
  b->body = std::make_unique<btRigidBody>(info);
  b->body->setUserPointer(b.get());
  b->body->setUserIndex(kBodyObject);
  b->body->setFlags(b->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rb->proxy_ = b.get();
  w.bodyByObject[&rb->gameObject()] = b.get();
  w.bodies.push_back(std::move(b));
  ++w.structureEpoch;
}

void PhysicsWorld::removeBody(Rigidbody* rb) {
  Impl& w = *impl_;
  BodyProxy* b = rb->proxy_;
  if (!b) return;
  w.removeFromWorld(*b);
  clearCompound(*b->compound);
  // Its colliders find their new owner (a parent's body, or none) at the next sync.
  for (auto& p : w.colliders) {
    if (p->body == b) {
      p->home = Home::None;
      p->body = nullptr;
      p->poseValid = false;
    }
    if (p->ownerBody == b) {
      p->ownerBody = nullptr;
      p->ownerObject = nullptr;
    }
  }
  w.bodyByObject.erase(&rb->gameObject());
  ++w.structureEpoch;
  rb->proxy_ = nullptr;
  std::erase_if(w.bodies, [b](const std::unique_ptr<BodyProxy>& q) { return q.get() == b; });
}

bool PhysicsWorld::bodySleeping(const Rigidbody& rb) const {
  const BodyProxy* b = rb.proxy_;
  return b && b->inWorld && !b->kinematic && !b->body->isActive();
}

void PhysicsWorld::wakeBody(Rigidbody& rb) {
  if (BodyProxy* b = rb.proxy_; b && b->inWorld) b->body->activate(true);
}

int PhysicsWorld::moveCharacter(CharacterBody& body, Vec3 delta) {
  ColliderProxy* p = body.proxy_;
  if (!p) {
    body.transform().Translate(delta);
    return kCollidedNone;
  }
  impl_->sync(false);
  if (!p->object) {
    body.transform().Translate(delta);
    return kCollidedNone;
  }
  return impl_->moveCharacter(*p, delta);
}

// ---------------------------------------------------------------------------------------
// [SECTION] Sync: components into Bullet

void PhysicsWorld::Impl::sync(bool forStep) {
  Transform::takeMoved(movedScratch);
  const std::uint64_t edits = colliderShapeEdits();
  if (rescan || edits != scannedShapeEdits || scannedEpoch != structureEpoch) {
    rescan = false;
    scannedShapeEdits = edits;
    scannedEpoch = structureEpoch;
    for (size_t i = 0; i < colliders.size(); ++i) syncCollider(*colliders[i]);
  } else {
    // Only moved transforms can hold news; the rest would pass syncCollider's first test.
    dirtyScratch.clear();
    for (const Transform* t : movedScratch)
      if (auto it = byTransform.find(t); it != byTransform.end())
        dirtyScratch.insert(dirtyScratch.end(), it->second.begin(), it->second.end());
    std::sort(dirtyScratch.begin(), dirtyScratch.end(),
              [](const ColliderProxy* a, const ColliderProxy* b) { return a->order < b->order; });
    for (ColliderProxy* p : dirtyScratch) syncCollider(*p);
  }
  for (size_t i = 0; i < bodies.size(); ++i) syncBody(*bodies[i], forStep);
}

Pose PhysicsWorld::Impl::shapePose(const ColliderProxy& p) const {
  const Transform& t = p.collider->transform();
  // The player's capsule stays upright whatever way the player looks.
  if (p.character) return {t.TransformPoint(p.collider->center), Quat::identity()};
  return {t.TransformPoint(p.collider->center), t.rotation()};
}

Pose PhysicsWorld::Impl::localShapePose(const ColliderProxy& p, const BodyProxy& b) const {
  Pose world = shapePose(p);
  const Transform& bt = b.rb->transform();
  Quat inv = bt.rotation().inverse();
  return {inv * (world.p - bt.position()), (inv * world.q).normalized()};
}

void PhysicsWorld::Impl::syncCollider(ColliderProxy& p) {
  Collider& c = *p.collider;
  // Most colliders stand still: skip them unless their transform, their shape or the
  // world's bodies changed since the last sync.
  const std::uint64_t version = p.transform->version();
  if (p.syncedVersion == version && p.syncedEpoch == structureEpoch && p.home != Home::None &&
      p.syncedTrigger == c.isTrigger && p.syncedCenter == c.center && !(p.body && p.body->needsRebuild) &&
      c.geometry() == p.geom)
    return;
  p.syncedVersion = version;
  p.syncedEpoch = structureEpoch;
  p.syncedTrigger = c.isTrigger;
  p.syncedCenter = c.center;

  // The owner: the nearest rigid body or character body on this object or above it.
  BodyProxy* ownerBody = nullptr;
  const GameObject* ownerObject = nullptr;
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    const GameObject* go = &t->gameObject();
    if (auto it = characterByObject.find(go); it != characterByObject.end()) {
      ownerObject = go;
      break;
    }
    if (p.character) break;
    if (auto it = bodyByObject.find(go); it != bodyByObject.end()) {
      ownerBody = it->second;
      ownerObject = go;
      break;
    }
  }
  p.ownerBody = ownerBody;
  p.ownerObject = ownerObject;

  Home want = p.character  ? Home::Character
              : c.isTrigger ? Home::Trigger
              : ownerBody   ? Home::Body
                            : Home::Static;
  BodyProxy* wantBody = want == Home::Body ? ownerBody : nullptr;
  ColliderGeometry g = c.geometry();
  Vec3 s = absScale(c.transform().lossyScale());
  bool shapeChanged = !p.shape || !(g == p.geom) || s != p.scale;
  if (shapeChanged || want != p.home || wantBody != p.body) {
    detach(p);
    if (shapeChanged) {
      p.geom = g;
      p.scale = s;
      rebuildShape(p);
    }
    attach(p, want);
    return;
  }

  if (p.home == Home::Body) {
    Pose local = localShapePose(p, *p.body);
    if (p.poseValid && local == p.pose) return;
    p.pose = local;
    p.poseValid = true;
    BodyProxy& b = *p.body;
    if (!b.needsRebuild && p.childIndex >= 0 && p.childIndex < b.compound->getNumChildShapes()) {
      b.compound->updateChildTransform(p.childIndex, toBt(local), true);
      b.shapeStamp = nextShapeStamp++;
      if (b.inWorld) world.updateSingleAabb(b.body.get());
    } else {
      b.needsRebuild = true;
    }
    return;
  }
  Pose now = shapePose(p);
  if (now != p.pose) setObjectPose(p, now);
}

void PhysicsWorld::Impl::setObjectPose(ColliderProxy& p, const Pose& pose) {
  p.pose = pose;
  p.poseValid = true;
  if (!p.object) return;
  p.poseStamp = nextShapeStamp++;
  p.object->setWorldTransform(toBt(pose));
  world.updateSingleAabb(p.object.get());
}

void PhysicsWorld::Impl::rebuildShape(ColliderProxy& p) {
  p.shape = makeShape(p.geom, p.scale);
  p.shape->setUserPointer(&p);
}

void PhysicsWorld::Impl::detach(ColliderProxy& p) {
  switch (p.home) {
    case Home::Static:
    case Home::Trigger:
    case Home::Character:
      if (p.object) {
        world.removeCollisionObject(p.object.get());
        p.object.reset();
      }
      break;
    case Home::Body: {
      BodyProxy& b = *p.body;
      removeFromWorld(b);
      clearCompound(*b.compound);
      std::erase(b.children, &p);
      b.needsRebuild = true;
      break;
    }
    case Home::None: break;
  }
  p.home = Home::None;
  p.body = nullptr;
  p.childIndex = -1;
  p.poseValid = false;
}

void PhysicsWorld::Impl::attach(ColliderProxy& p, Home home) {
  p.home = home;
  if (home == Home::Body) {
    p.body = p.ownerBody;
    p.body->children.push_back(&p);
    p.body->needsRebuild = true;
    return;
  }
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(p.shape.get());
  obj->setUserPointer(&p);
  obj->setUserIndex(kColliderObject);
  int group = kStaticGroup, mask = kStaticMask;
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (home == Home::Trigger) {
    group = kTriggerGroup;
    mask = kTriggerMask;
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  } else if (home == Home::Character) {
    group = kCharacterGroup;
    mask = kCharacterMask;
    flags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_CHARACTER_OBJECT;
  }
  obj->setCollisionFlags(flags);
  p.shapeStamp = nextShapeStamp++;
  p.poseStamp = nextShapeStamp++;
  Pose pose = shapePose(p);
  obj->setWorldTransform(toBt(pose));
  p.pose = pose;
  p.poseValid = true;
  world.addCollisionObject(obj.get(), group, mask);
  // Static shapes and triggers sleep, so that the step leaves their boxes alone (we refresh
  // the ones we move). Trigger contacts come from the broadphase's pairs, which keep pairs
  // of sleepers; only the narrowphase skips those, and triggers never reach it.
  obj->forceActivationState(home == Home::Character ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  p.object = std::move(obj);
}

void PhysicsWorld::Impl::rebuildCompound(BodyProxy& b) {
  removeFromWorld(b);
  clearCompound(*b.compound);
  std::sort(b.children.begin(), b.children.end(),
            [](const ColliderProxy* x, const ColliderProxy* y) { return x->serial < y->serial; });
  for (size_t i = 0; i < b.children.size(); ++i) {
    ColliderProxy& p = *b.children[i];
    p.childIndex = static_cast<int>(i);
    p.pose = localShapePose(p, b);
    p.poseValid = true;
    b.compound->addChildShape(toBt(p.pose), p.shape.get());
  }
  b.needsRebuild = false;
  b.shapeStamp = nextShapeStamp++;
  b.configured = false;  // mass and inertia follow the new shape
}

void PhysicsWorld::Impl::removeFromWorld(BodyProxy& b) {
  if (!b.inWorld) return;
  world.removeRigidBody(b.body.get());
  b.inWorld = false;
}

void PhysicsWorld::Impl::configure(BodyProxy& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  const bool kinematic = rb.isKinematic;
  const float mass = kinematic ? 0.0f : std::max(rb.mass, 1e-4f);
  const std::uint32_t cons = rb.constraints | (rb.freezeRotation ? RigidbodyConstraints::FreezeRotation : 0u);
  const bool grav = rb.useGravity && !kinematic;

  if (!b.configured || kinematic != b.kinematic || mass != b.mass) {
    // Bullet takes a change of mass or kind only while the body is out of the world.
    removeFromWorld(b);
    b.kinematic = kinematic;
    b.mass = mass;
    b.configured = true;
    btVector3 inertia(0, 0, 0);
    if (!kinematic && !b.children.empty()) b.compound->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    b.constraints = ~cons;  // re-apply the rest below
    if (b.children.empty()) return;  // nothing to collide with: stays out of the world
    world.addRigidBody(&body, kBodyGroup, kBodyMask);
    b.inWorld = true;
    b.justAdded = true;
    if (kinematic) {
      body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      body.forceActivationState(ACTIVE_TAG);
      body.setDeactivationTime(0);
    }
  }
  if (cons != b.constraints || grav != b.gravity || rb.drag != b.drag || rb.angularDrag != b.angularDrag ||
      gravity != b.appliedGravity) {
    using RC = RigidbodyConstraints;
    auto free = [cons](std::uint32_t bit) { return (cons & bit) ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(free(RC::FreezePositionX), free(RC::FreezePositionY), free(RC::FreezePositionZ)));
    body.setAngularFactor(btVector3(free(RC::FreezeRotationX), free(RC::FreezeRotationY), free(RC::FreezeRotationZ)));
    body.setGravity(grav ? toBt(gravity) : btVector3(0, 0, 0));
    body.setDamping(std::clamp(rb.drag, 0.0f, 1.0f), std::clamp(rb.angularDrag, 0.0f, 1.0f));
    b.constraints = cons;
    b.gravity = grav;
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.appliedGravity = gravity;
    if (b.inWorld && !kinematic) body.activate(true);
  }
}

BodyProxy::Inputs PhysicsWorld::Impl::inputsOf(const BodyProxy& b) const {
  const Rigidbody& rb = *b.rb;
  BodyProxy::Inputs in;
  in.version = rb.transform().version();
  in.kinematic = rb.isKinematic;
  in.useGravity = rb.useGravity;
  in.freezeRotation = rb.freezeRotation;
  in.mass = rb.mass;
  in.drag = rb.drag;
  in.angularDrag = rb.angularDrag;
  in.constraints = rb.constraints;
  in.gravity = gravity;
  in.velocity = rb.velocity;
  in.angularVelocity = rb.angularVelocity;
  return in;
}

void PhysicsWorld::Impl::syncBody(BodyProxy& b, bool forStep) {
  Rigidbody& rb = *b.rb;
  // Most bodies (a car parked, trash asleep) are exactly as the last sync left them.
  const bool nothingPending = rb.pendingForce_ == Vec3{} && rb.pendingImpulse_ == Vec3{};
  if (b.inSyncValid && b.inWorld && !b.needsRebuild && b.configured && !b.justAdded && nothingPending &&
      inputsOf(b) == b.inSync)
    return;
  b.inSyncValid = false;
  if (b.needsRebuild) rebuildCompound(b);
  configure(b);
  if (!b.inWorld) {
    rb.pendingForce_ = rb.pendingImpulse_ = Vec3{};
    return;
  }
  btRigidBody& body = *b.body;
  const Transform& t = rb.transform();
  Pose now{t.position(), t.rotation()};
  if (b.justAdded || now != b.lastPose) {
    // Kinematic: follows its object. Simulated: the game put it somewhere (a teleport).
    btTransform T = toBt(now);
    body.setWorldTransform(T);
    if (b.justAdded || !b.kinematic) body.setInterpolationWorldTransform(T);
    if (!b.kinematic) body.activate(true);
    world.updateSingleAabb(&body);
    b.lastPose = now;
  }
  b.justAdded = false;
  if (b.kinematic) {
    rb.pendingForce_ = rb.pendingImpulse_ = Vec3{};
    b.inSync = inputsOf(b);
    b.inSyncValid = true;
    return;
  }
  if (rb.velocity != b.lastVelocity || rb.angularVelocity != b.lastAngularVelocity) {
    // Bullet's factors act on forces only; a velocity set outright must respect them too.
    body.setLinearVelocity(toBt(rb.velocity) * body.getLinearFactor());
    body.setAngularVelocity(toBt(rb.angularVelocity) * body.getAngularFactor());
    body.activate(true);
    b.lastVelocity = rb.velocity;
    b.lastAngularVelocity = rb.angularVelocity;
  }
  if (forStep) {
    if (rb.pendingForce_ != Vec3{}) {
      body.applyCentralForce(toBt(rb.pendingForce_));
      body.activate(true);
    }
    if (rb.pendingImpulse_ != Vec3{}) {
      body.applyCentralImpulse(toBt(rb.pendingImpulse_));
      body.activate(true);
    }
    rb.pendingForce_ = rb.pendingImpulse_ = Vec3{};
  }
  if (rb.pendingForce_ == Vec3{} && rb.pendingImpulse_ == Vec3{}) {
    b.inSync = inputsOf(b);
    b.inSyncValid = true;
  }
}

// ---------------------------------------------------------------------------------------
// [SECTION] Write-back: simulated bodies into their objects

void PhysicsWorld::Impl::writeBack() {
  bool moved = false;
  for (auto& bp : bodies) {
    BodyProxy& b = *bp;
    if (!b.inWorld || b.kinematic) continue;
    btRigidBody& body = *b.body;
    Rigidbody& rb = *b.rb;
    if (body.isActive()) {
      const btTransform& T = body.getWorldTransform();
      Transform& t = rb.transform();
      t.setPosition(fromBt(T.getOrigin()));
      t.setRotation(fromBt(T.getRotation()));
      // Read back what the transform holds, so that only a real change counts as a teleport.
      b.lastPose = {t.position(), t.rotation()};
      world.updateSingleAabb(&body);
      moved = true;
    }
    rb.velocity = b.lastVelocity = fromBt(body.getLinearVelocity());
    rb.angularVelocity = b.lastAngularVelocity = fromBt(body.getAngularVelocity());
    // What the step wrote is what the next sync will find (the pose was just read back).
    if (b.inSyncValid) {
      if (body.isActive()) b.inSync.version = rb.transform().version();
      b.inSync.velocity = rb.velocity;
      b.inSync.angularVelocity = rb.angularVelocity;
    }
  }
  if (!moved) return;
  // Triggers riding on simulated bodies follow them before contacts are counted.
  for (auto& p : colliders)
    if (p->ownerBody && !p->ownerBody->kinematic && p->object) {
      Pose now = shapePose(*p);
      if (now != p->pose) setObjectPose(*p, now);
    }
  broadphase.calculateOverlappingPairs(&dispatcher);
}

physics_detail::ColliderProxy* PhysicsWorld::Impl::leafProxy(const btCollisionObject* obj,
                                                            int childIndex) const {
  if (obj->getUserIndex() == kColliderObject) return static_cast<ColliderProxy*>(obj->getUserPointer());
  if (obj->getUserIndex() != kBodyObject) return nullptr;
  auto* b = static_cast<BodyProxy*>(obj->getUserPointer());
  int n = b->compound->getNumChildShapes();
  if (n == 1) childIndex = 0;
  if (childIndex < 0 || childIndex >= n) return nullptr;
  return static_cast<ColliderProxy*>(b->compound->getChildShape(childIndex)->getUserPointer());
}

}  // namespace engine
