// Animator: parameter store, state stepping, clip events and pose writing.
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace engine {
namespace {
// A huge step through a very short looping clip fires at most this many passes of events;
// the rest are skipped rather than stalling the frame.
constexpr int kMaxPassesPerStep = 16;
const std::string kNoState;
}  // namespace

GS_NO_METHODS(Animator)

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  params_.clear();
  state_ = -1;
  targets_.clear();
  if (!controller_) return;
  for (const auto& p : controller_->params) params_.push_back(p.defaultValue);
  if (!controller_->states.empty()) enter(0);
  if (checked_) {
    bindTargets();
    validate();
  }
}

void Animator::SetBool(std::string_view name, bool value) {
  int i = controller_ ? controller_->paramIndex(name) : -1;
  if (i < 0) {
    Log::Warning("Animator on '" + gameObject().name() + "': no parameter named '" +
                 std::string(name) + "'.");
    return;
  }
  params_[static_cast<size_t>(i)] = value;
}

bool Animator::GetBool(std::string_view name) const {
  int i = controller_ ? controller_->paramIndex(name) : -1;
  if (i < 0) {
    Log::Warning("Animator on '" + gameObject().name() + "': no parameter named '" +
                 std::string(name) + "'.");
    return false;
  }
  return params_[static_cast<size_t>(i)];
}

void Animator::Play(std::string_view state) {
  int i = controller_ ? controller_->stateIndex(state) : -1;
  if (i < 0) {
    Log::Error("Animator on '" + gameObject().name() + "': no state named '" +
               std::string(state) + "'.");
    return;
  }
  enter(i);
}

const std::string& Animator::stateName() const {
  return state_ < 0 ? kNoState : controller_->states[static_cast<size_t>(state_)].name;
}

float Animator::normalizedTime() const {
  if (state_ < 0) return 0;
  const AnimState& s = controller_->states[static_cast<size_t>(state_)];
  Micros d = toMicros(s.duration);
  if (d <= 0) return 1.0f;
  return static_cast<float>(passes_) + static_cast<float>(time_) / static_cast<float>(d);
}

void Animator::Start() {
  checked_ = true;
  if (!controller_) return;
  // Checked here rather than on assignment so that components added to the object after
  // the controller (a template builds in any order) count.
  bindTargets();
  validate();
}

void Animator::Update() {
  if (!checked_ || !controller_) return;
  advance(Runtime::current().clock().frameDelta);
}

// ---------------------------------------------------------------------------------------

void Animator::enter(int state) {
  state_ = state;
  time_ = 0;
  passes_ = 0;
  nextEvent_ = 0;
  ++serial_;
}

bool Animator::takeTransition() {
  const std::string& current = stateName();
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& t : controller_->transitions) {
      bool fromHere = pass == 0 ? (t.from == kAnyState && t.to != current) : t.from == current;
      if (!fromHere) continue;
      int p = controller_->paramIndex(t.param);
      int to = controller_->stateIndex(t.to);
      if (p < 0 || to < 0 || params_[static_cast<size_t>(p)] != t.value) continue;
      enter(to);
      return true;
    }
  }
  return false;
}

void Animator::advance(Micros dt) {
  if (dt <= 0 || state_ < 0) return;
  takeTransition();
  std::uint64_t serial = serial_;
  const AnimState& s = controller_->states[static_cast<size_t>(state_)];
  Micros d = toMicros(s.duration);

  if (!s.loop || d <= 0) {
    time_ = std::clamp<Micros>(time_ + dt, 0, std::max<Micros>(d, 0));
    if (!fireEvents(time_)) return;
  } else {
    Micros remaining = dt;
    for (int wraps = 0;; ++wraps) {
      if (wraps == kMaxPassesPerStep) {
        passes_ += static_cast<int>(remaining / d);
        time_ = remaining % d;
        skipEventsThrough(time_);
        break;
      }
      if (time_ + remaining < d) {
        time_ += remaining;
        if (!fireEvents(time_)) return;
        break;
      }
      remaining -= d - time_;
      time_ = d;
      if (!fireEvents(d)) return;
      time_ = 0;
      nextEvent_ = 0;
      ++passes_;
    }
  }
  if (stillRunning(serial)) applyPose();
}

bool Animator::fireEvents(Micros upTo) {
  std::uint64_t serial = serial_;
  const auto& events = controller_->states[static_cast<size_t>(state_)].events;
  while (nextEvent_ < events.size() && toMicros(events[nextEvent_].time) <= upTo) {
    // Consumed before the call, so a callback that re-enters the animator sees it fired.
    const std::string& method = events[nextEvent_++].method;
    if (gameObject().SendMessage(method) == 0)
      Log::Error("Animator on '" + gameObject().name() + "': no component took event '" +
                 method + "'.");
    // A callback may switch the state, or switch off or end this object.
    if (!stillRunning(serial)) return false;
  }
  return true;
}

void Animator::skipEventsThrough(Micros upTo) {
  const auto& events = controller_->states[static_cast<size_t>(state_)].events;
  nextEvent_ = 0;
  while (nextEvent_ < events.size() && toMicros(events[nextEvent_].time) <= upTo) ++nextEvent_;
}

bool Animator::stillRunning(std::uint64_t serial) const {
  return serial == serial_ && alive() && isActiveAndEnabled();
}

void Animator::applyPose() {
  const AnimState& s = controller_->states[static_cast<size_t>(state_)];
  if (s.tracks.empty()) return;
  float t = normalizedTime();
  if (s.loop) t -= static_cast<float>(passes_);
  const auto& targets = targets_[static_cast<size_t>(state_)];
  for (size_t i = 0; i < s.tracks.size(); ++i) {
    Transform* tf = targets[i].get();
    if (!tf) continue;
    Vec3 pos = tf->localPosition();
    Quat rot = tf->localRotation();
    s.tracks[i].sample(t, pos, rot);
    if (s.tracks[i].animatePosition) tf->setLocalPosition(pos);
    if (s.tracks[i].animateRotation) tf->setLocalRotation(rot);
  }
}

void Animator::bindTargets() {
  targets_.assign(controller_->states.size(), {});
  for (size_t si = 0; si < controller_->states.size(); ++si)
    for (const auto& tr : controller_->states[si].tracks)
      targets_[si].emplace_back(tr.path.empty() ? &transform() : transform().Find(tr.path));
}

void Animator::validate() {
  std::vector<std::string> errors = controller_->problems();
  const auto& comps = gameObject().components();
  for (size_t si = 0; si < controller_->states.size(); ++si) {
    const AnimState& s = controller_->states[si];
    for (const auto& e : s.events) {
      bool found = false;
      for (const auto& c : comps) found = found || c->methods().has(e.method);
      if (!found)
        errors.push_back("event '" + e.method + "' of state '" + s.name +
                         "' names no method of any component on this object");
    }
    for (size_t ti = 0; ti < s.tracks.size(); ++ti)
      if (!targets_[si][ti])
        errors.push_back("state '" + s.name + "' moves '" + s.tracks[ti].path +
                         "', which is not below this object");
  }
  for (const auto& e : errors) Log::Error("Animator on '" + gameObject().name() + "': " + e + ".");
#ifndef NDEBUG
  GS_ASSERT(errors.empty(), "an animator's controller must match its object (see the errors above)");
#endif
}

}  // namespace engine
