// The tween calls game code makes: each fills in a record and hands it to the service.
#include "kits/tween/tween.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "kits/tween/tween_system.h"

namespace tween {

using detail::Property;
using detail::RotateBy;
using detail::TweenRecord;

namespace {

TweenSystem& tweens() { return engine::Runtime::current().service<TweenSystem>(); }

// Fills in what all tweens bound to an object share. `hasTarget` is kept apart from the handle so
// that a destroyed target can be told from a tween that never had one. Negative seconds become 0,
// which applies the end value on the first advance after the delay.
std::unique_ptr<TweenRecord> record(engine::GameObject* go, Property property, float seconds) {
  auto r = std::make_unique<TweenRecord>();
  r->target = go;
  r->hasTarget = true;
  r->property = property;
  r->duration = engine::toMicros(std::max(0.0f, seconds));
  return r;
}

// A scene reference left empty is bad scene data, not a reason to stop the frame.
bool present(const engine::GameObject* go) {
  if (go && go->alive()) return true;
  engine::Log::Warning("A tween was asked for an object that does not exist; it does not run.");
  return false;
}

// `by` decides which end value counts: `toRot` for Quat, `to` for the Euler kinds. Callers leave
// the other one at its default.
Tween startRotation(engine::GameObject* go, RotateBy by, bool local, engine::Vec3 to,
                    engine::Quat toRot, float seconds) {
  if (!present(go)) return {};
  auto r = record(go, Property::Rotation, seconds);
  r->rotateBy = by;
  r->local = local;
  r->to = to;
  r->toRot = toRot;
  return tweens().start(std::move(r));
}

Tween startVector(engine::GameObject* go, Property property, bool local, engine::Vec3 to,
                  float seconds) {
  if (!present(go)) return {};
  auto r = record(go, property, seconds);
  r->local = local;
  r->to = to;
  return tweens().start(std::move(r));
}

}  // namespace

// --- Handle -----------------------------------------------------------------------------

detail::TweenRecord* Tween::record() const {
  // Ids start at 1, so 0 marks a handle that never got a tween. The runtime test lets a handle
  // outlive the engine.
  if (id_ == 0 || !engine::Runtime::exists()) return nullptr;
  TweenSystem* sys = engine::Runtime::current().findService<TweenSystem>();
  if (!sys) return nullptr;
  TweenRecord* r = sys->find(id_);
  // `find` also returns a tween whose callback is still pending; filtering it out here means
  // setters and `kill` on the handle no longer affect it.
  return r && r->state == detail::State::Running ? r : nullptr;
}

Tween& Tween::setEase(Ease ease) {
  if (TweenRecord* r = record()) r->ease = ease;
  return *this;
}

Tween& Tween::setIgnoreTimeScale(bool on) {
  if (TweenRecord* r = record()) r->realTime = on;
  return *this;
}

Tween& Tween::setDelay(float seconds) {
  // Elapsed time includes the delay, so changing it midway shifts progress: 1 s in, a new delay of
  // 0.4 s leaves 0.6 s of play.
  if (TweenRecord* r = record()) r->delay = engine::toMicros(std::max(0.0f, seconds));
  return *this;
}

Tween& Tween::setLoops(int count, LoopType type) {
  if (TweenRecord* r = record()) {
    // A count of 0 becomes 1, and any negative count becomes -1, which the system treats as
    // endless.
    r->loops = count < 0 ? -1 : std::max(1, count);
    r->loopType = type;
  }
  return *this;
}

Tween& Tween::setOnComplete(std::function<void()> fn) {
  // Replaces any callback set earlier; a tween holds just one.
  if (TweenRecord* r = record()) r->onComplete = std::move(fn);
  return *this;
}

bool Tween::isActive() const {
  TweenRecord* r = record();
  // A destroyed target makes the tween inactive at once, even while its record is still in the
  // system's list.
  return r && (!r->hasTarget || r->target);
}

void Tween::kill(bool complete) {
  if (record()) engine::Runtime::current().service<TweenSystem>().kill(id_, complete);
}

// --- Starting tweens --------------------------------------------------------------------

Tween Move(engine::GameObject* go, engine::Vec3 target, float seconds) {
  return startVector(go, Property::Position, false, target, seconds);
}

Tween MoveLocal(engine::GameObject* go, engine::Vec3 target, float seconds) {
  return startVector(go, Property::Position, true, target, seconds);
}

Tween Rotate(engine::GameObject* go, engine::Vec3 eulerTarget, float seconds, RotateMode mode) {
  // Shortest turns the angles into one orientation when the tween begins; Beyond360 interpolates
  // each angle separately, so full turns survive.
  RotateBy by = mode == RotateMode::Shortest ? RotateBy::Euler : RotateBy::EulerBeyond360;
  return startRotation(go, by, false, eulerTarget, {}, seconds);
}

Tween RotateLocal(engine::GameObject* go, engine::Vec3 eulerTarget, float seconds, RotateMode mode) {
  RotateBy by = mode == RotateMode::Shortest ? RotateBy::Euler : RotateBy::EulerBeyond360;
  return startRotation(go, by, true, eulerTarget, {}, seconds);
}

Tween RotateTo(engine::GameObject* go, engine::Quat target, float seconds) {
  // The end orientation is written to the transform as stored, so it is brought to unit length
  // here.
  return startRotation(go, RotateBy::Quat, false, {}, target.normalized(), seconds);
}

Tween RotateLocalTo(engine::GameObject* go, engine::Quat target, float seconds) {
  return startRotation(go, RotateBy::Quat, true, {}, target.normalized(), seconds);
}

// Only the point is stored. The orientation is worked out once, when the tween begins after its
// delay, so later movement of the object does not re-aim it.
Tween LookAt(engine::GameObject* go, engine::Vec3 worldPoint, float seconds, engine::Vec3 up) {
  if (!present(go)) return {};
  auto r = record(go, Property::Rotation, seconds);
  r->rotateBy = RotateBy::LookAt;
  r->to = worldPoint;
  r->up = up;
  return tweens().start(std::move(r));
}

Tween Scale(engine::GameObject* go, engine::Vec3 target, float seconds) {
  return startVector(go, Property::Scale, true, target, seconds);
}

Tween Scale(engine::GameObject* go, float uniformTarget, float seconds) {
  return Scale(go, engine::Vec3{uniformTarget, uniformTarget, uniformTarget}, seconds);
}

// The strength travels in `to`, and the waypoints are drawn when the tween begins. Swings are
// vibrato times seconds, rounded: 10 over 0.5 s gives 5.
Tween Shake(engine::GameObject* go, engine::Vec3 strength, float seconds, int vibrato,
            float randomness, bool fadeOut) {
  if (!present(go)) return {};
  auto r = record(go, Property::Shake, seconds);
  r->local = true;
  r->to = strength;
  r->vibrato = std::max(1, vibrato);
  r->randomness = randomness;
  r->fadeOut = fadeOut;
  r->ease = Ease::Linear;  // an eased clock would bunch the swings up at one end
  return tweens().start(std::move(r));
}

Tween Shake(engine::GameObject* go, float strength, float seconds, int vibrato, float randomness,
            bool fadeOut) {
  return Shake(go, engine::Vec3{strength, strength, strength}, seconds, vibrato, randomness,
               fadeOut);
}

// With no target set, this tween is ended by a scene unload, and its start value is the given
// `from` rather than one read from an object.
Tween Value(float from, float to, float seconds, std::function<void(float)> onUpdate) {
  auto r = std::make_unique<TweenRecord>();
  r->property = Property::Value;
  r->fromValue = from;
  r->toValue = to;
  r->duration = engine::toMicros(std::max(0.0f, seconds));
  r->onUpdate = std::move(onUpdate);
  return tweens().start(std::move(r));
}

Tween Value(engine::GameObject* owner, float from, float to, float seconds,
            std::function<void(float)> onUpdate) {
  if (!present(owner)) return {};
  // Started ownerless, then bound to the owner below. Starting only appends the record and calls
  // no callback, so nothing can end it in between and `find` returns it.
  Tween t = Value(from, to, seconds, std::move(onUpdate));
  TweenRecord* r = tweens().find(t.id());
  r->target = owner;
  r->hasTarget = true;
  return t;
}

// --- Per object -------------------------------------------------------------------------

int Kill(engine::GameObject* go, bool complete) {
  // Without a runtime or tween service there is nothing to end, so the answer is 0.
  if (!go || !engine::Runtime::exists()) return 0;
  TweenSystem* sys = engine::Runtime::current().findService<TweenSystem>();
  return sys ? sys->kill(go, complete) : 0;
}

// True also during a tween's delay, but not once it has reached its end and only its callback is
// pending, though `Kill` still counts such a tween.
bool IsTweening(const engine::GameObject* go) {
  if (!go || !engine::Runtime::exists()) return false;
  TweenSystem* sys = engine::Runtime::current().findService<TweenSystem>();
  return sys && sys->isTweening(go);
}

}  // namespace tween
