// Trigger contacts: the overlapping pairs after each step, and enter / stay / exit delivery
// (the rules are written at the top of collider.h).
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cstring>

#include "engine/physics/world_impl.h"

namespace engine {

using namespace physics_detail;

namespace {

bool isTriggerObject(const btCollisionObject* o) {
  return (o->getBroadphaseHandle()->m_collisionFilterGroup & kTriggerGroup) != 0;
}

PairKey makeKey(Collider* x, Collider* y) {
  return x->serial() < y->serial() ? PairKey{x->serial(), y->serial(), x, y}
                                   : PairKey{y->serial(), x->serial(), y, x};
}

// Shapes must sink this far into each other to count: a zone standing on the ground, or a
// box resting on a trigger floor, merely touches it, whatever the rounding says.
constexpr btScalar kOverlapSlop = 1e-3f;

// Whether two convex shapes truly overlap. GJK alone decides it, on the shapes' cores and
// then their margins; no penetration depth is needed.
bool overlap(const Leaf& a, const Leaf& b) {
  btVector3 guess = b.where.getOrigin() - a.where.getOrigin();
  if (guess.fuzzyZero()) guess = btVector3(1, 0, 0);
  btGjkEpaSolver2::sResults r;
  if (btGjkEpaSolver2::Distance(a.shape, a.where, b.shape, b.where, guess, r))
    return r.distance < a.shape->getMargin() + b.shape->getMargin() - kOverlapSlop;
  if (r.status == btGjkEpaSolver2::sResults::Penetrating) return true;
  // GJK gave up (degenerate shapes): ask the slower solver.
  return btGjkEpaSolver2::Penetration(a.shape, a.where, b.shape, b.where, guess, r);
}

bool sameTransform(const btTransform& x, const btTransform& y) {
  return x.getOrigin() == y.getOrigin() && x.getBasis()[0] == y.getBasis()[0] && x.getBasis()[1] == y.getBasis()[1] &&
         x.getBasis()[2] == y.getBasis()[2];
}

// The same placement to the bit: what was tested then is what would be tested now.
bool sameBits(const btTransform& x, const btTransform& y) { return std::memcmp(&x, &y, sizeof x) == 0; }

// How long a memo of a pair no longer tested is kept, in contact updates.
constexpr std::uint64_t kMemoSweepEvery = 256;

}  // namespace

// Most pairs that touch stand still (zones on the ground, trash on the forecourt): their
// exact test is repeated only when one of the two moved or was rebuilt.
bool PhysicsWorld::Impl::overlapMemoized(const Leaf& a, const Leaf& b) {
  OverlapMemo& m = overlapMemos[{a.proxy->serial, b.proxy->serial}];
  m.step = contactStep;
  if (m.shapeA == a.shape && m.shapeB == b.shape && sameTransform(m.whereA, a.where) &&
      sameTransform(m.whereB, b.where))
    return m.overlapping;
  m.shapeA = a.shape;
  m.shapeB = b.shape;
  m.whereA = a.where;
  m.whereB = b.where;
  m.overlapping = overlap(a, b);
  return m.overlapping;
}

std::uint64_t PhysicsWorld::Impl::shapeStampOf(const btCollisionObject* obj) const {
  if (obj->getUserIndex() == kBodyObject) return static_cast<const BodyProxy*>(obj->getUserPointer())->shapeStamp;
  auto* p = static_cast<const ColliderProxy*>(obj->getUserPointer());
  return p->character ? 0 : p->shapeStamp;
}

// Only our own code places a shape that is not a body or the player's (setObjectPose), so
// its pose stamp tells whether it moved; bodies and the player's body give 0 (compare poses).
std::uint64_t PhysicsWorld::Impl::placeStampOf(const btCollisionObject* obj) const {
  if (obj->getUserIndex() != kColliderObject) return 0;
  auto* p = static_cast<const ColliderProxy*>(obj->getUserPointer());
  return p->character ? 0 : p->poseStamp;
}

const GameObject* PhysicsWorld::Impl::ownerOf(const Collider& c) const {
  return c.proxy_ ? c.proxy_->ownerObject : nullptr;
}

void PhysicsWorld::Impl::leavesOf(const btCollisionObject* obj, std::vector<Leaf>& out) const {
  out.clear();
  if (obj->getUserIndex() == kColliderObject) {
    auto* p = static_cast<const ColliderProxy*>(obj->getUserPointer());
    out.push_back({p, static_cast<const btConvexShape*>(p->shape.get()), obj->getWorldTransform()});
    return;
  }
  auto* b = static_cast<const BodyProxy*>(obj->getUserPointer());
  const btCompoundShape& c = *b->compound;
  for (int i = 0; i < c.getNumChildShapes(); ++i) {
    const btCollisionShape* s = c.getChildShape(i);
    out.push_back({static_cast<const ColliderProxy*>(s->getUserPointer()), static_cast<const btConvexShape*>(s),
                   obj->getWorldTransform() * c.getChildTransform(i)});
  }
}

void PhysicsWorld::Impl::collectPairs(std::vector<PairKey>& out) {
  out.clear();
  ++contactStep;
  if (contactStep % kMemoSweepEvery == 0) {
    std::erase_if(overlapMemos, [this](const auto& e) { return e.second.step + kMemoSweepEvery < contactStep; });
    std::erase_if(pairMemos, [this](const auto& e) { return e.second.step + kMemoSweepEvery < contactStep; });
    memoAt.clear();
  }
  btBroadphasePairArray& arr = world.getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < arr.size(); ++i) {
    const btBroadphasePair& bp = arr[i];
    auto* a = static_cast<btCollisionObject*>(bp.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(bp.m_pProxy1->m_clientObject);
    if (!isTriggerObject(a) && !isTriggerObject(b)) continue;
    // The pair cache keeps pairs a while after their boxes part; test the exact boxes first.
    if (!TestAabbAgainstAabb2(bp.m_pProxy0->m_aabbMin, bp.m_pProxy0->m_aabbMax,
                              bp.m_pProxy1->m_aabbMin, bp.m_pProxy1->m_aabbMax))
      continue;
    // Shapes that move as one (a car's trigger and the car's own body) never pair.
    auto mover = [](const btCollisionObject* o) -> const void* {
      if (o->getUserIndex() == kBodyObject) return &static_cast<BodyProxy*>(o->getUserPointer())->rb->gameObject();
      auto* p = static_cast<ColliderProxy*>(o->getUserPointer());
      return p->ownerObject ? p->ownerObject : &p->collider->gameObject();
    };
    if (mover(a) == mover(b)) continue;
    const size_t at = static_cast<size_t>(i);
    if (memoAt.size() <= at) memoAt.resize(at + 1, nullptr);
    auto* entry = memoAt[at];
    if (!entry || entry->first.first != a || entry->first.second != b) {
      entry = &*pairMemos.try_emplace({a, b}).first;
      memoAt[at] = entry;
    }
    PairMemo& m = entry->second;
    m.step = contactStep;
    const std::uint64_t stampA = shapeStampOf(a), stampB = shapeStampOf(b);
    const std::uint64_t placedA = placeStampOf(a), placedB = placeStampOf(b);
    auto stands = [](std::uint64_t placed, std::uint64_t was, const btTransform& where, const btCollisionObject* o) {
      return placed ? placed == was : sameBits(where, o->getWorldTransform());
    };
    if (stampA && stampB && m.stampA == stampA && m.stampB == stampB && stands(placedA, m.placedA, m.whereA, a) &&
        stands(placedB, m.placedB, m.whereB, b)) {
      out.insert(out.end(), m.found.begin(), m.found.end());
      continue;
    }
    m.stampA = stampA;
    m.stampB = stampB;
    m.placedA = placedA;
    m.placedB = placedB;
    m.whereA = a->getWorldTransform();
    m.whereB = b->getWorldTransform();
    m.found.clear();
    leavesOf(a, leavesA);
    leavesOf(b, leavesB);
    for (const Leaf& la : leavesA)
      for (const Leaf& lb : leavesB)
        if (overlapMemoized(la, lb)) m.found.push_back(makeKey(la.proxy->collider, lb.proxy->collider));
    out.insert(out.end(), m.found.begin(), m.found.end());
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end(), [](const PairKey& x, const PairKey& y) { return x.sameAs(y); }),
            out.end());
}

void PhysicsWorld::Impl::updateContacts() {
  collectPairs(scratchPairs);
  events.clear();
  // Exits first, then enters and stays, each in creation order of the colliders.
  size_t i = 0, j = 0;
  while (i < pairs.size()) {
    while (j < scratchPairs.size() && scratchPairs[j] < pairs[i]) ++j;
    if (j == scratchPairs.size() || !scratchPairs[j].sameAs(pairs[i])) events.push_back({ContactKind::Exit, pairs[i]});
    ++i;
  }
  i = 0;
  for (const PairKey& k : scratchPairs) {
    while (i < pairs.size() && pairs[i] < k) ++i;
    bool stays = i < pairs.size() && pairs[i].sameAs(k);
    events.push_back({stays ? ContactKind::Stay : ContactKind::Enter, k});
  }
  // `pairs` holds the contacts announced so far: it changes as each event goes out, so a
  // collider that leaves during delivery exits exactly the contacts its partners heard of.
  eventsEdits = pairsEdits;
  for (size_t e = 0; e < events.size(); ++e) {
    ContactEvent ev = events[e];
    deliver(ev);
  }
}

bool PhysicsWorld::Impl::pairCurrent(const PairKey& k) const {
  auto it = std::lower_bound(pairs.begin(), pairs.end(), k);
  return it != pairs.end() && it->sameAs(k);
}

void PhysicsWorld::Impl::deliver(const ContactEvent& e) {
  if (e.kind == ContactKind::Stay) {
    // Until a contact comes or goes during this delivery, every stay is still announced.
    if (pairsEdits != eventsEdits && !pairCurrent(e.pair)) return;
    // Most stays reach nobody (trash lying in a zone): skip their delivery outright.
    if (deafTo(*e.pair.a, e.kind) && deafTo(*e.pair.b, e.kind)) return;
  } else {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), e.pair);
    bool announced = it != pairs.end() && it->sameAs(e.pair);
    if (e.kind == ContactKind::Exit) {
      if (!announced) return;  // already sent when a collider left during this delivery
      pairs.erase(it);
    } else {
      // Both must still be in the world: one may have left during this delivery.
      if (announced || !e.pair.a->proxy_ || !e.pair.b->proxy_) return;
      pairs.insert(it, e.pair);
    }
    ++pairsEdits;
  }
  const std::uint64_t before = pairsEdits;
  deliverSide(*e.pair.a, ownerOf(*e.pair.a), *e.pair.b, e.kind);
  if (e.kind != ContactKind::Exit && pairsEdits != before && !pairCurrent(e.pair)) return;
  deliverSide(*e.pair.b, ownerOf(*e.pair.b), *e.pair.a, e.kind);
}

namespace {

unsigned char emptyBit(ContactKind kind) {
  return kind == ContactKind::Enter  ? Component::kEmptyTriggerEnter
         : kind == ContactKind::Stay ? Component::kEmptyTriggerStay
                                     : Component::kEmptyTriggerExit;
}

// Every component there is known to leave this callback empty.
bool deafObject(const GameObject& go, unsigned char empty) {
  for (const auto& c : go.components())
    if (!c->keepsEmpty(empty)) return false;
  return true;
}

}  // namespace

// Whether a contact of this kind would call nothing on the collider's side.
bool PhysicsWorld::Impl::deafTo(const Collider& c, ContactKind kind) const {
  const GameObject* owner = ownerOf(c);
  ColliderProxy* p = c.proxy_;
  const bool stay = kind == ContactKind::Stay && p;
  if (stay && p->deafToStaysAt == GameObject::componentsAdded() && p->deafToStaysOwner == owner) return true;
  const unsigned char empty = emptyBit(kind);
  const bool deaf = deafObject(c.gameObject(), empty) && (!owner || deafObject(*owner, empty));
  if (stay && deaf) {
    p->deafToStaysAt = GameObject::componentsAdded();
    p->deafToStaysOwner = owner;
  }
  return deaf;
}

void PhysicsWorld::Impl::deliverSide(Collider& self, const GameObject* selfOwner, Collider& other,
                                     ContactKind kind) {
  const unsigned char empty = emptyBit(kind);
  auto callOn = [&](GameObject& go) {
    if (!go.activeInHierarchy()) return;
    const auto& comps = go.components();
    const size_t n = comps.size();  // components added by a callback wait for the next contact
    for (size_t i = 0; i < n && i < comps.size(); ++i) {
      Component* c = comps[i].get();
      // An empty callback does nothing, so nothing can have changed after it either.
      if (c->keepsEmpty(empty) || !c->isActiveAndEnabled()) continue;
      switch (kind) {
        case ContactKind::Enter: c->OnTriggerEnter(other); break;
        case ContactKind::Stay: c->OnTriggerStay(other); break;
        case ContactKind::Exit: c->OnTriggerExit(other); break;
      }
      if (!go.activeInHierarchy()) return;
    }
  };
  GameObject& own = self.gameObject();
  callOn(own);
  if (selfOwner && selfOwner != &own) callOn(const_cast<GameObject&>(*selfOwner));
}

void PhysicsWorld::Impl::dropPairsOf(Collider* c, const GameObject* owner) {
  std::vector<PairKey> gone;
  for (const PairKey& k : pairs)
    if (k.a == c || k.b == c) gone.push_back(k);
  if (gone.empty()) return;
  std::erase_if(pairs, [c](const PairKey& k) { return k.a == c || k.b == c; });
  ++pairsEdits;
  for (const PairKey& k : gone) {
    Collider* other = k.a == c ? k.b : k.a;
    if (k.a == c) {
      deliverSide(*c, owner, *other, ContactKind::Exit);
      deliverSide(*other, ownerOf(*other), *c, ContactKind::Exit);
    } else {
      deliverSide(*other, ownerOf(*other), *c, ContactKind::Exit);
      deliverSide(*c, owner, *other, ContactKind::Exit);
    }
  }
}

}  // namespace engine
