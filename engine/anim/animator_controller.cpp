// Animator descriptions: look-ups, pose sampling and the checks made when one is assigned.
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace engine {

Quat PoseKey::rotation() const {
  // The same bits of `euler` give the same rotation; any other value is worked out again.
  if (!rotationKnown_ || std::memcmp(&rotationOf_, &euler, sizeof euler) != 0) {
    rotation_ = Quat::Euler(euler);
    rotationOf_ = euler;
    rotationKnown_ = true;
  }
  return rotation_;
}

void PoseTrack::sample(float t, Vec3& position, Quat& rotation) const {
  if (keys.empty()) return;
  auto apply = [&](const PoseKey& a, const PoseKey& b, float f) {
    position = Lerp(a.position, b.position, f);
    rotation = Slerp(a.rotation(), b.rotation(), f);
  };
  if (t <= keys.front().time) return apply(keys.front(), keys.front(), 0);
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const PoseKey& a = keys[i - 1];
      const PoseKey& b = keys[i];
      float span = b.time - a.time;
      return apply(a, b, span > 0 ? (t - a.time) / span : 1.0f);
    }
  }
  apply(keys.back(), keys.back(), 0);
}

const AnimState* AnimatorController::findState(std::string_view name) const {
  int i = stateIndex(name);
  return i < 0 ? nullptr : &states[static_cast<size_t>(i)];
}

int AnimatorController::stateIndex(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::paramIndex(std::string_view name) const {
  for (size_t i = 0; i < params.size(); ++i)
    if (params[i].name == name) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> AnimatorController::problems() const {
  std::vector<std::string> out;
  if (states.empty()) out.push_back("the controller has no states");
  std::set<std::string_view> seen;
  for (const auto& s : states) {
    if (!seen.insert(s.name).second) out.push_back("state '" + s.name + "' is defined twice");
    if (s.name == kAnyState) out.push_back("no state may be named '" + s.name + "'");
    if (s.duration < 0) out.push_back("state '" + s.name + "' has a negative duration");
    if (s.loop && s.duration <= 0) out.push_back("looping state '" + s.name + "' needs a duration");
    for (size_t i = 0; i < s.events.size(); ++i) {
      const auto& e = s.events[i];
      if (e.time < 0 || e.time > s.duration)
        out.push_back("event '" + e.method + "' of state '" + s.name + "' lies outside its clip");
      if (i > 0 && e.time < s.events[i - 1].time)
        out.push_back("events of state '" + s.name + "' are not in time order");
    }
    for (const auto& tr : s.tracks)
      for (size_t i = 1; i < tr.keys.size(); ++i)
        if (tr.keys[i].time < tr.keys[i - 1].time)
          out.push_back("pose keys of '" + tr.path + "' in state '" + s.name +
                        "' are not in time order");
  }
  std::set<std::string_view> paramNames;
  for (const auto& p : params)
    if (!paramNames.insert(p.name).second) out.push_back("parameter '" + p.name + "' is defined twice");
  for (const auto& t : transitions) {
    if (t.from != kAnyState && stateIndex(t.from) < 0)
      out.push_back("a transition starts at unknown state '" + t.from + "'");
    if (stateIndex(t.to) < 0) out.push_back("a transition leads to unknown state '" + t.to + "'");
    if (paramIndex(t.param) < 0)
      out.push_back("a transition tests unknown parameter '" + t.param + "'");
  }
  return out;
}

}  // namespace engine
