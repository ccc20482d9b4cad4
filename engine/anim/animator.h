// The animator component: holds bool parameters, runs one state of its controller at a
// time on game time, fires the state's clip events by method name on its own object and
// writes the state's pose into the transforms its tracks name.
//
// Timing rules that callers rely on:
//  - it steps in Update by the frame's scaled delta, so at time scale 0 nothing advances:
//    no transition, no event, no pose change;
//  - transitions are taken at the start of a step (any-state ones first, one per step),
//    so a SetBool shows in stateName() after the next frame;
//  - an event fires once per pass through its clip, on the first step whose time reaches
//    it (events at 0 on the first step in the state); a non-looping state then holds its
//    last pose and never fires again until it is entered anew; a looping one fires its
//    events on every pass. A callback that switches the state, hides or ends the object
//    ends the step: the rest of the old clip's events never fire, a hidden object's fire
//    when it is shown again.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/time.h"

namespace engine {

class Animator : public Component {
  GS_COMPONENT(Animator)

 public:
  // Enters the entry state with every parameter at its default. Once the animator has
  // started, the event names and track paths are checked against this object at once.
  void setController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // Enters a state now, at the start of its clip.
  void Play(std::string_view state);

  // Empty while there is no controller.
  const std::string& stateName() const;
  bool IsInState(std::string_view state) const { return stateName() == state; }
  // Passes through the current clip: 0.5 halfway through the first, 2.25 a quarter into the
  // third of a looping clip; a non-looping clip stays at 1 once done, a still pose is 1.
  float normalizedTime() const;

  void Start() override;
  void Update() override;

 private:
  void advance(Micros dt);
  void enter(int state);
  bool takeTransition();
  // Fires the current pass's events not yet fired whose time is at most `upTo`. False when
  // a callback left this animator unable to go on.
  bool fireEvents(Micros upTo);
  void skipEventsThrough(Micros upTo);
  bool stillRunning(std::uint64_t serial) const;
  void applyPose();
  void bindTargets();
  void validate();

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<bool> params_;
  int state_ = -1;
  Micros time_ = 0;  // into the current pass
  int passes_ = 0;   // completed passes of a looping clip
  size_t nextEvent_ = 0;  // first event of this pass not yet fired
  std::uint64_t serial_ = 0;  // bumped on every state entry
  bool checked_ = false;  // Start has run: names are checked on assignment from now on
  // Per state, per track: the transform it writes (null when the path names nothing).
  std::vector<std::vector<Handle<Transform>>> targets_;
};

}  // namespace engine
