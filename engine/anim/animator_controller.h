// An animator's description: bool parameters, timed states with clip events and pose
// tracks, and transitions between states on parameter values. One description is shared
// by every copy of a template.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Transitions from here are tried in every state, before the current state's own.
inline constexpr std::string_view kAnyState = "Any State";

struct AnimEvent {
  float time = 0;      // seconds from the start of the state's clip, 0..duration
  std::string method;  // called by name on every component of the animator's object
};

struct PoseKey {
  float time = 0;  // normalized over the clip, 0..1
  Vec3 position;   // local position
  Vec3 euler;      // local rotation, degrees

  // Quat::Euler(euler), made once: every frame of a walk samples the same keys.
  Quat rotation() const;

  // The cache behind rotation() (public only so that keys stay plain aggregates).
  mutable Quat rotation_{};
  mutable Vec3 rotationOf_{};
  mutable bool rotationKnown_ = false;
};

// Moves one transform below the animator's object over the clip.
struct PoseTrack {
  std::string path;  // "a/b" below the animator's object; empty for the object itself
  bool animatePosition = true;
  bool animateRotation = true;
  std::vector<PoseKey> keys;  // ascending time

  // The pose at normalized time t; held before the first key and after the last.
  void sample(float t, Vec3& position, Quat& rotation) const;
};

struct AnimState {
  std::string name;
  float duration = 1;  // seconds; 0 is a still pose whose events fire once on entry
  bool loop = false;   // a looping clip fires its events again on every pass
  std::vector<AnimEvent> events;  // ascending time
  std::vector<PoseTrack> tracks;  // transforms this state writes; others keep their pose
};

struct AnimTransition {
  std::string from;  // a state name or kAnyState
  std::string to;
  std::string param;
  bool value = true;
};

struct AnimParam {
  std::string name;
  bool defaultValue = false;
};

struct AnimatorController {
  std::vector<AnimParam> params;
  std::vector<AnimState> states;  // the first is the entry state
  std::vector<AnimTransition> transitions;

  const AnimState* findState(std::string_view name) const;
  int stateIndex(std::string_view name) const;  // -1 if none
  int paramIndex(std::string_view name) const;  // -1 if none
  // Mistakes in the description itself, one line each; empty when it is sound.
  std::vector<std::string> problems() const;
};

}  // namespace engine
