// Transform hierarchy arithmetic.
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

namespace {
// One runtime at a time, so one queue.
std::vector<Transform*> g_moved;
}  // namespace

// The queue holds raw pointers, so a queued transform has to take itself out before it dies.
// queued_ mirrors membership and saves the search for the rest.
Transform::~Transform() {
  if (queued_) std::erase(g_moved, this);
}

void Transform::watch() {
  ++watchers_;
  // An invalid cache has not been read since it last changed: the watcher has news to see.
  if (!worldValid_ && !queued_) {
    queued_ = true;
    g_moved.push_back(this);
  }
}

// When the last watcher leaves, a pending entry goes too, so the queue holds only transforms that
// someone still watches.
void Transform::unwatch() {
  if (watchers_ > 0 && --watchers_ == 0 && queued_) {
    queued_ = false;
    std::erase(g_moved, this);
  }
}

void Transform::takeMoved(std::vector<Transform*>& out) {
  // The swap hands over the entries and keeps the caller's old buffer for reuse. Whatever `out`
  // held before is dropped by the clear.
  out.swap(g_moved);
  g_moved.clear();
  for (Transform* t : out) t->queued_ = false;
}

void Transform::invalidate(bool force) {
  if (!worldValid_ && !force) return;
  worldValid_ = false;
  ++version_;
  if (watchers_ && !queued_) {
    queued_ = true;
    g_moved.push_back(this);
  }
  for (Transform* c : children_) c->invalidate(force);
}

// Asking the parent for its world first computes any stale ancestor, which keeps the rule that a
// valid cache has only valid caches above it. With a parent at x = 10 and scale 2, a local x of 1
// lands at 10 + 2 * 1 = 12.
void Transform::computeWorld() const {
  const Vec3 ax = localRot_ * Vec3{localScale_.x, 0, 0};
  const Vec3 ay = localRot_ * Vec3{0, localScale_.y, 0};
  const Vec3 az = localRot_ * Vec3{0, 0, localScale_.z};
  if (parent_) {
    const World& p = parent_->world();
    auto linear = [&p](Vec3 v) { return p.ax * v.x + p.ay * v.y + p.az * v.z; };
    world_.ax = linear(ax);
    world_.ay = linear(ay);
    world_.az = linear(az);
    world_.t = p.t + linear(localPos_);
    // Normalising at each level keeps rounding errors from building up down a deep hierarchy.
    world_.rot = (p.rot * localRot_).normalized();
    world_.scale = Scale(p.scale, localScale_);
  } else {
    world_ = {ax, ay, az, localPos_, localRot_, localScale_};
  }
  worldValid_ = true;
}

void Transform::setLocalRotation(Quat q) {
  const Quat n = q.normalized();
  // Dropped even when the rotation turns out to be the same, so the angles are then read from the
  // quaternion.
  eulerHintValid_ = false;
  if (sameBits(n, localRot_)) return;
  localRot_ = n;
  invalidate();
}

Vec3 Transform::localEulerAngles() const {
  return eulerHintValid_ ? eulerHint_ : localRot_.eulerAngles();
}

// Writes localRot_ directly because setLocalRotation would discard the hint. The hint is kept
// wrapped, so 450 degrees reads back as 90.
void Transform::setLocalEulerAngles(Vec3 deg) {
  localRot_ = Quat::Euler(deg);
  invalidate();
  eulerHint_ = Vec3{mathf::Repeat(deg.x, 360.0f), mathf::Repeat(deg.y, 360.0f),
                    mathf::Repeat(deg.z, 360.0f)};
  eulerHintValid_ = true;
}

void Transform::setPosition(Vec3 p) {
  const Vec3 local = parent_ ? parent_->InverseTransformPoint(p) : p;
  if (sameBits(local, localPos_)) return;
  localPos_ = local;
  invalidate();
}

void Transform::setRotation(Quat q) {
  setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q);
}

// Without a parent, local and world rotation are the same, so the hint also answers for world
// space.
Vec3 Transform::eulerAngles() const {
  if (!parent_ && eulerHintValid_) return eulerHint_;
  return rotation().eulerAngles();
}

void Transform::setEulerAngles(Vec3 deg) {
  if (!parent_) {
    setLocalEulerAngles(deg);
    return;
  }
  setRotation(Quat::Euler(deg));
}


// Undoes the ancestors from the root down, then this transform's translation, rotation and scale
// in that order. With a root at x = 10 and scale 2, world x 12 becomes 2, then 1. An axis scaled
// to about zero gives 0 instead of a division by zero.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vec3 d = localRot_.inverse() * (p - localPos_);
  auto inv = [](float s) { return std::fabs(s) > 1e-9f ? 1.0f / s : 0.0f; };
  return {d.x * inv(localScale_.x), d.y * inv(localScale_.y), d.z * inv(localScale_.z)};
}

void Transform::Rotate(Vec3 eulerDeg) { setLocalRotation(localRot_ * Quat::Euler(eulerDeg)); }

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
  Vec3 d = worldTarget - position();
  // A target closer than a millionth of a unit gives no usable direction, so the rotation stays.
  if (d.sqrLength() < 1e-12f) return;
  setRotation(Quat::LookRotation(d, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // The world placement must be read before the links change, since afterwards it would be
  // computed under the new parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  if (parent_) parent_->detachChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Forced, so that descendants whose caches are already invalid get a new version as well.
  invalidate(true);
  if (worldPositionStays) {
    setPosition(wp);
    setRotation(wr);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
    auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
    // The local scale is the old world scale divided by the new parent's: 4 under a parent of 2
    // becomes 2. Where the parent's scale is about zero, the world value is kept as it is.
    localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    invalidate(true);
  }
  owner_.onParentChanged();
}

// Keeps the order of the remaining siblings, which GetChild indexes rely on. The child's own
// parent_ is left for the caller to set.
void Transform::detachChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Walks one name per turn: "a/b" looks for "a" among the children, then "b" below it. Among
// siblings of the same name the first wins, and an empty path gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject().name() == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return cur == this ? nullptr : const_cast<Transform*>(cur);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A transform counts as a child of itself, since the walk starts at `this`.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

}  // namespace engine
