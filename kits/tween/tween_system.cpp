// Advancing tweens. Values are applied for every tween first and callbacks run after, in
// start order, so a callback sees every value of the frame. Ended records stay in the list
// (marked done) until the end of the next update, so callbacks may start or kill tweens.
#include "kits/tween/tween_system.h"

#include <algorithm>
#include <cmath>

#include "kits/tween/shake_path.h"

namespace tween {

using detail::Property;
using detail::RotateBy;
using detail::State;
using detail::TweenRecord;

namespace {

// The shortest turn from a to b, a fraction p of the way; p may leave [0, 1] (overshoot).
engine::Quat turn(engine::Quat a, engine::Quat b, float p) {
  engine::Quat d = (b * a.inverse()).normalized();
  if (d.w < 0) d = {-d.x, -d.y, -d.z, -d.w};
  float half = std::acos(std::clamp(d.w, -1.0f, 1.0f));
  float s = std::sin(half);
  if (s < 1e-6f) return a;
  engine::Vec3 axis{d.x / s, d.y / s, d.z / s};
  return (engine::Quat::AngleAxis(2 * half * engine::kRad2Deg * p, axis) * a).normalized();
}

// A ping-pong run with an even number of plays ends where it started.
bool endsAtTarget(const TweenRecord& t) {
  return !(t.loopType == LoopType::PingPong && t.loops > 0 && t.loops % 2 == 0);
}

}  // namespace

TweenSystem::TweenSystem(engine::Runtime& rt) : rt_(rt) {}
TweenSystem::~TweenSystem() = default;

Tween TweenSystem::start(std::unique_ptr<TweenRecord> record) {
  record->id = nextId_++;
  record->bornFrame = rt_.clock().frameCount;
  Tween handle(record->id);
  tweens_.push_back(std::move(record));
  return handle;
}

TweenRecord* TweenSystem::find(std::uint64_t id) {
  // Handles are mostly used right after the tween was made, so look from the back.
  for (auto it = tweens_.rbegin(); it != tweens_.rend(); ++it)
    if ((*it)->id == id) return (*it)->state == State::Done ? nullptr : it->get();
  return nullptr;
}

bool TweenSystem::isTweening(const engine::GameObject* target) const {
  if (!target) return false;
  for (auto& t : tweens_)
    if (t->state == State::Running && t->hasTarget && t->target.get() == target) return true;
  return false;
}

int TweenSystem::activeCount() const {
  int n = 0;
  for (auto& t : tweens_)
    if (t->state != State::Done && (!t->hasTarget || t->target)) ++n;
  return n;
}

int TweenSystem::kill(const engine::GameObject* target, bool complete) {
  if (!target) return 0;
  std::vector<TweenRecord*> hit;
  for (auto& t : tweens_)
    if (t->state != State::Done && t->hasTarget && t->target.get() == target) hit.push_back(t.get());
  killAll(hit, complete);
  return static_cast<int>(hit.size());
}

void TweenSystem::kill(std::uint64_t id, bool complete) {
  std::vector<TweenRecord*> hit;
  if (TweenRecord* t = find(id)) hit.push_back(t);
  killAll(hit, complete);
}

void TweenSystem::killAll(std::vector<TweenRecord*>& records, bool complete) {
  if (!complete) {
    for (TweenRecord* t : records) t->state = State::Done;
    return;
  }
  // Every final value first, then the callbacks, as on a frame where they all complete.
  for (TweenRecord* t : records) {
    if (t->state != State::Running) continue;  // already at its end, callback pending
    if (t->hasTarget && !t->target) {
      t->state = State::Done;
      continue;
    }
    if (!t->begun) begin(*t);
    applyEnd(*t);
    t->state = State::Completing;
  }
  for (TweenRecord* t : records) {
    if (t->state != State::Completing) continue;  // an earlier callback killed it
    t->state = State::Done;
    if (t->hasTarget && !t->target) continue;
    runCallback(*t);
  }
}

void TweenSystem::update() {
  const engine::Clock& clk = rt_.clock();
  completing_.clear();
  // Tweens started during this walk (by value callbacks) wait for the next frame anyway.
  for (size_t i = 0, n = tweens_.size(); i < n; ++i) {
    TweenRecord* t = tweens_[i].get();
    if (t->state != State::Running || t->bornFrame == clk.frameCount) continue;
    if (t->hasTarget && !t->target) {
      t->state = State::Done;
      continue;
    }
    t->elapsed += t->realTime ? clk.unscaledFrameDelta : clk.frameDelta;
    if (advance(*t)) {
      t->state = State::Completing;
      completing_.push_back(t);
    }
  }
  // Callbacks may start and kill tweens, but never reach update() again, so the list holds.
  for (TweenRecord* t : completing_) {
    if (t->state != State::Completing) continue;
    t->state = State::Done;
    if (t->hasTarget && !t->target) continue;
    runCallback(*t);
  }
  completing_.clear();
  sweep();
}

void TweenSystem::sceneUnloaded() {
  // An ownerless value tween's callback most likely points into the scene that just went.
  for (auto& t : tweens_)
    if (!t->hasTarget) t->state = State::Done;
  sweep();
}

void TweenSystem::sweep() {
  std::erase_if(tweens_, [](const std::unique_ptr<TweenRecord>& t) {
    return t->state == State::Done || (t->hasTarget && !t->target);
  });
}

bool TweenSystem::advance(TweenRecord& t) {
  engine::Micros active = t.elapsed - t.delay;
  if (active < 0) return false;
  if (!t.begun) begin(t);
  if (t.duration <= 0) {
    applyEnd(t);
    return t.loops >= 0;
  }
  engine::Micros cycle = active / t.duration;
  if (t.loops >= 0 && cycle >= t.loops) {
    applyEnd(t);
    return true;
  }
  double u = static_cast<double>(active % t.duration) / static_cast<double>(t.duration);
  bool back = t.loopType == LoopType::PingPong && cycle % 2 == 1;
  applyAt(t, Evaluate(t.ease, static_cast<float>(back ? 1.0 - u : u)));
  return false;
}

void TweenSystem::begin(TweenRecord& t) {
  t.begun = true;
  if (!t.hasTarget) return;
  engine::Transform& tr = t.target->transform();
  switch (t.property) {
    case Property::Position: t.from = t.local ? tr.localPosition() : tr.position(); break;
    case Property::Scale: t.from = tr.localScale(); break;
    case Property::Shake: {
      t.from = tr.localPosition();
      double seconds = engine::toSeconds(t.duration);
      int swings = static_cast<int>(std::lround(t.vibrato * seconds));
      t.shakePath = detail::MakeShakePath(t.to, swings, t.randomness, t.fadeOut);
      break;
    }
    case Property::Rotation:
      t.fromRot = t.local ? tr.localRotation() : tr.rotation();
      if (t.rotateBy == RotateBy::Euler) t.toRot = engine::Quat::Euler(t.to);
      if (t.rotateBy == RotateBy::EulerBeyond360)
        t.from = t.local ? tr.localEulerAngles() : tr.eulerAngles();
      if (t.rotateBy == RotateBy::LookAt) {
        engine::Vec3 d = t.to - tr.position();
        t.toRot = d.sqrLength() < 1e-12f ? t.fromRot : engine::Quat::LookRotation(d, t.up);
      }
      break;
    case Property::Value: break;
  }
}

void TweenSystem::applyAt(TweenRecord& t, float p) {
  if (t.property == Property::Value) {
    if (t.onUpdate) t.onUpdate(engine::mathf::Lerp(t.fromValue, t.toValue, p));
    return;
  }
  engine::Transform& tr = t.target->transform();
  switch (t.property) {
    case Property::Position: {
      engine::Vec3 v = engine::Lerp(t.from, t.to, p);
      t.local ? tr.setLocalPosition(v) : tr.setPosition(v);
      break;
    }
    case Property::Scale: tr.setLocalScale(engine::Lerp(t.from, t.to, p)); break;
    case Property::Shake: tr.setLocalPosition(t.from + detail::SampleShakePath(t.shakePath, p)); break;
    case Property::Rotation:
      if (t.rotateBy == RotateBy::EulerBeyond360) {
        engine::Vec3 e = engine::Lerp(t.from, t.to, p);
        t.local ? tr.setLocalEulerAngles(e) : tr.setEulerAngles(e);
      } else {
        engine::Quat q = turn(t.fromRot, t.toRot, p);
        t.local ? tr.setLocalRotation(q) : tr.setRotation(q);
      }
      break;
    case Property::Value: break;
  }
}

void TweenSystem::applyEnd(TweenRecord& t) {
  if (!endsAtTarget(t)) {
    applyAt(t, 0);
    return;
  }
  if (t.property == Property::Value) {
    if (t.onUpdate) t.onUpdate(t.toValue);
    return;
  }
  engine::Transform& tr = t.target->transform();
  switch (t.property) {
    case Property::Position: t.local ? tr.setLocalPosition(t.to) : tr.setPosition(t.to); break;
    case Property::Scale: tr.setLocalScale(t.to); break;
    case Property::Shake: tr.setLocalPosition(t.from); break;
    case Property::Rotation:
      // Angles given as Euler read back as given.
      if (t.rotateBy == RotateBy::Euler || t.rotateBy == RotateBy::EulerBeyond360)
        t.local ? tr.setLocalEulerAngles(t.to) : tr.setEulerAngles(t.to);
      else
        t.local ? tr.setLocalRotation(t.toRot) : tr.setRotation(t.toRot);
      break;
    case Property::Value: break;
  }
}

void TweenSystem::runCallback(TweenRecord& t) {
  // Moved out first: the callback may start tweens, and it must run only once.
  std::function<void()> fn = std::move(t.onComplete);
  t.onComplete = nullptr;
  if (fn) fn();
}

}  // namespace tween
