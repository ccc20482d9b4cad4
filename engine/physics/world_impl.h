// Inside the physics service: the Bullet world and our proxies for colliders and bodies.
// Only this folder's sources include it; nothing outside sees Bullet.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/character_body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/resting_world.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_detail {

// Broadphase groups. Queries (rays, sweeps) carry their own bit, which every mask holds.
enum Group : int {
  kStaticGroup = 1 << 6,
  kBodyGroup = 1 << 7,
  kCharacterGroup = 1 << 8,
  kTriggerGroup = 1 << 9,
  kQueryGroup = 1 << 10,
};
constexpr int kSolidGroups = kStaticGroup | kBodyGroup | kCharacterGroup;
// Static shapes never pair with each other; triggers pair with everything, statics included.
constexpr int kStaticMask = kBodyGroup | kCharacterGroup | kTriggerGroup | kQueryGroup;
constexpr int kBodyMask = kSolidGroups | kTriggerGroup | kQueryGroup;
constexpr int kCharacterMask = kSolidGroups | kTriggerGroup | kQueryGroup;
constexpr int kTriggerMask = kSolidGroups | kTriggerGroup | kQueryGroup;

// btCollisionObject::getUserIndex() tells what the user pointer is.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

// Where a collider's shape lives in Bullet.
enum class Home { None, Static, Trigger, Character, Body };

struct BodyProxy;

struct Pose {
  Vec3 p{};
  Quat q{};
  bool operator==(const Pose&) const = default;
};

struct ColliderProxy {
  Collider* collider = nullptr;
  CharacterBody* character = nullptr;  // set when the collider is the player's body
  std::uint64_t serial = 0;
  std::uint64_t order = 0;  // joining order: the order of every sync
  Home home = Home::None;
  BodyProxy* body = nullptr;               // the compound it is a child of (Home::Body)
  BodyProxy* ownerBody = nullptr;          // the rigid body it moves with, if any
  const GameObject* ownerObject = nullptr;  // receives its contacts besides its own object
  std::unique_ptr<btCollisionShape> shape;  // user pointer: this proxy
  std::unique_ptr<btCollisionObject> object;  // Static, Trigger, Character
  ColliderGeometry geom;
  Vec3 scale{};
  Pose pose;  // world pose of the shape (single objects) or local to the body (Body)
  bool poseValid = false;
  int childIndex = -1;  // in the body's compound
  std::uint64_t shapeStamp = 0;  // new whenever its collision object is made
  std::uint64_t poseStamp = 0;   // new whenever its collision object is placed (made or moved)
  // What the last sync saw; while all of it holds, nothing about the collider changed.
  const Transform* transform = nullptr;  // the collider's, for the cheap test
  std::uint64_t syncedVersion = 0;  // its transform's
  std::uint64_t syncedEpoch = 0;    // the world's bodies and characters
  Vec3 syncedCenter{};
  bool syncedTrigger = false;
  // When its side of a stay was last found to reach nobody (GameObject::componentsAdded()
  // then, and the owner then); only a component added since can make it reach somebody.
  std::uint64_t deafToStaysAt = 0;
  const GameObject* deafToStaysOwner = nullptr;
  // A character at rest on the ground: where it stood and what its box touched then. While
  // all of it holds, a step would only find the same ground again.
  struct Rest {
    bool valid = false;
    std::uint64_t version = 0;
    const btCollisionObject* object = nullptr;
    Vec3 gravity{};
    std::vector<std::pair<const btCollisionObject*, btTransform>> near;
  } rest;
};

struct BodyProxy {
  Rigidbody* rb = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderProxy*> children;  // the compound's children, in creation order
  bool inWorld = false;
  bool needsRebuild = true;
  bool justAdded = true;
  // The settings last given to Bullet.
  bool kinematic = false;
  bool configured = false;
  float mass = 0;
  bool gravity = false;
  std::uint32_t constraints = 0;
  float drag = 0, angularDrag = 0;
  Vec3 appliedGravity{};
  Pose lastPose;  // the object's pose as last read or written
  std::uint64_t shapeStamp = 0;  // new whenever the compound's children change
  Vec3 lastVelocity{}, lastAngularVelocity{};
  // Everything a sync reads, as it stood when the body last matched its object; while it
  // all holds (and nothing waits to be applied), a sync would change nothing.
  struct Inputs {
    std::uint64_t version = 0;  // the transform's
    bool kinematic = false, useGravity = false, freezeRotation = false;
    float mass = 0, drag = 0, angularDrag = 0;
    std::uint32_t constraints = 0;
    Vec3 gravity{}, velocity{}, angularVelocity{};
    bool operator==(const Inputs&) const = default;
  };
  Inputs inSync;
  bool inSyncValid = false;
};

struct PairKey {
  std::uint64_t sa, sb;  // sa < sb
  Collider* a;
  Collider* b;
  bool operator<(const PairKey& o) const { return sa != o.sa ? sa < o.sa : sb < o.sb; }
  bool sameAs(const PairKey& o) const { return sa == o.sa && sb == o.sb; }
};

enum class ContactKind { Enter, Stay, Exit };

// One convex shape of a collision object, where it is now (a body has one per collider).
struct Leaf {
  const ColliderProxy* proxy;
  const btConvexShape* shape;
  btTransform where;
};

// The last exact overlap test of two leaves, reused while neither shape moved or changed.
struct OverlapMemo {
  const btConvexShape* shapeA = nullptr;
  const btConvexShape* shapeB = nullptr;
  btTransform whereA, whereB;
  bool overlapping = false;
  std::uint64_t step = 0;  // the contact update that last used it
};

// The colliders' pairs that one broadphase pair gave at its last exact test, reused while
// both objects stand exactly where they stood, with the same shapes.
struct PairMemo {
  btTransform whereA, whereB;
  std::uint64_t stampA = 0, stampB = 0;  // the objects' shape stamps (0: never reused)
  std::uint64_t placedA = 0, placedB = 0;  // their pose stamps, where they have one (0: compare `where`)
  std::vector<PairKey> found;
  std::uint64_t step = 0;  // the contact update that last used it
};

struct ObjectPairHash {
  size_t operator()(const std::pair<const void*, const void*>& k) const {
    return std::hash<const void*>{}(k.first) * 0x9E3779B97F4A7C15ull ^ std::hash<const void*>{}(k.second);
  }
};

struct SerialPairHash {
  size_t operator()(const std::pair<std::uint64_t, std::uint64_t>& k) const {
    return std::hash<std::uint64_t>{}(k.first * 0x9E3779B97F4A7C15ull ^ k.second);
  }
};

struct ContactEvent {
  ContactKind kind;
  PairKey pair;
};

// Conversions between engine math and Bullet.
inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform toBt(const Pose& p) { return btTransform(toBt(p.q), toBt(p.p)); }

}  // namespace engine::physics_detail

namespace engine {

struct PhysicsWorld::Impl {
  explicit Impl(Runtime& rt);
  ~Impl();

  Runtime& rt;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  physics_detail::RestingAwareWorld world;
  Vec3 gravity{0, -9.81f, 0};

  std::vector<std::unique_ptr<physics_detail::ColliderProxy>> colliders;  // joining order
  std::uint64_t nextColliderOrder = 1;
  // The colliders on each watched transform. A sync looks at the colliders whose transform
  // moved, and at all of them after a join, a change of bodies or a shape field edit.
  std::unordered_map<const Transform*, std::vector<physics_detail::ColliderProxy*>> byTransform;
  bool rescan = true;
  std::uint64_t scannedEpoch = 0;
  std::uint64_t scannedShapeEdits = 0;
  std::vector<Transform*> movedScratch;
  std::vector<physics_detail::ColliderProxy*> dirtyScratch;
  std::vector<std::unique_ptr<physics_detail::BodyProxy>> bodies;
  std::vector<physics_detail::ColliderProxy*> characters;
  std::vector<std::pair<const btCollisionObject*, btTransform>> scratchNear;
  // What the broadphase pairs with `obj` now, with where each one stands.
  void nearObjects(const btCollisionObject* obj, std::vector<std::pair<const btCollisionObject*, btTransform>>& out);
  // Objects that carry a rigid body or a character body, for finding a collider's owner.
  std::unordered_map<const GameObject*, physics_detail::BodyProxy*> bodyByObject;
  // Moves whenever a body or character joins or leaves, which may change any collider's owner.
  std::uint64_t structureEpoch = 1;
  std::unordered_map<const GameObject*, physics_detail::ColliderProxy*> characterByObject;

  std::vector<physics_detail::PairKey> pairs;  // overlapping now, sorted
  std::vector<physics_detail::PairKey> scratchPairs;
  std::vector<physics_detail::ContactEvent> events;
  // Counts every change of `pairs`; as it stood when `events` was made.
  std::uint64_t pairsEdits = 0, eventsEdits = 0;
  std::vector<physics_detail::Leaf> leavesA, leavesB;
  // Keyed by the two colliders' serials, in the order the pair was tested.
  std::unordered_map<std::pair<std::uint64_t, std::uint64_t>, physics_detail::OverlapMemo,
                     physics_detail::SerialPairHash>
      overlapMemos;
  std::unordered_map<std::pair<const void*, const void*>, physics_detail::PairMemo, physics_detail::ObjectPairHash>
      pairMemos;
  // The memo each place of the broadphase's pair array used at the last update: the array
  // mostly keeps its order from step to step, so the hash is asked only when it changed.
  std::vector<decltype(pairMemos)::value_type*> memoAt;
  std::uint64_t contactStep = 0;
  std::uint64_t nextShapeStamp = 1;
  bool overlapMemoized(const physics_detail::Leaf& a, const physics_detail::Leaf& b);
  // What tells an object's shapes apart over time; 0 for the player's body, which a move
  // places and replaces several times.
  std::uint64_t shapeStampOf(const btCollisionObject* obj) const;
  std::uint64_t placeStampOf(const btCollisionObject* obj) const;

  // [world.cpp] keeping Bullet in step with the components
  void sync(bool forStep);
  void syncCollider(physics_detail::ColliderProxy& p);
  void syncBody(physics_detail::BodyProxy& b, bool forStep);
  physics_detail::BodyProxy::Inputs inputsOf(const physics_detail::BodyProxy& b) const;
  void writeBack();
  void detach(physics_detail::ColliderProxy& p);
  void attach(physics_detail::ColliderProxy& p, physics_detail::Home home);
  void rebuildShape(physics_detail::ColliderProxy& p);
  void rebuildCompound(physics_detail::BodyProxy& b);
  void removeFromWorld(physics_detail::BodyProxy& b);
  void configure(physics_detail::BodyProxy& b);
  physics_detail::Pose shapePose(const physics_detail::ColliderProxy& p) const;
  physics_detail::Pose localShapePose(const physics_detail::ColliderProxy& p,
                                      const physics_detail::BodyProxy& b) const;
  void setObjectPose(physics_detail::ColliderProxy& p, const physics_detail::Pose& pose);
  physics_detail::ColliderProxy* leafProxy(const btCollisionObject* obj, int childIndex) const;

  // [contacts.cpp] trigger pairs and their delivery
  void updateContacts();
  void collectPairs(std::vector<physics_detail::PairKey>& out);
  void leavesOf(const btCollisionObject* obj, std::vector<physics_detail::Leaf>& out) const;
  void deliver(const physics_detail::ContactEvent& e);
  void deliverSide(Collider& self, const GameObject* selfOwner, Collider& other,
                   physics_detail::ContactKind kind);
  void dropPairsOf(Collider* c, const GameObject* owner);
  const GameObject* ownerOf(const Collider& c) const;
  bool deafTo(const Collider& c, physics_detail::ContactKind kind) const;
  bool pairCurrent(const physics_detail::PairKey& k) const;

  // [character.cpp] the player's body
  void stepCharacters(float dt);
  int moveCharacter(physics_detail::ColliderProxy& p, Vec3 delta);
};

}  // namespace engine
