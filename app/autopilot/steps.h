// The player's moves as steps of a plan: walking on the navigation mesh, turning to look at
// something, tapping or holding a button on show, and waiting for something to be seen.
// A step reports each frame whether it is still at it, done, or could not be done.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/autopilot/sight.h"
#include "engine/core/handle.h"

namespace app::autopilot {

// Over: there is nothing left for the plan to do (the one it was for has gone); it ends
// there without counting as given up.
enum class Progress { Busy, Done, Failed, Over };

struct Step {
  std::string what;  // for the trace and the fault report
  std::function<Progress(double dt)> tick;
};

using Plan = std::vector<Step>;
using Seen = std::function<bool()>;

// Walks to the object (its bounds count as reached within 1.5 m), or to a point.
Step walkTo(engine::GameObject& target, std::string what = {});
Step walkToPoint(engine::Vec3 at);
// Steps back to `metres` from the object's centre when nearer: the view turns down only so
// far, and a thing at the player's feet is under the aim, not in it.
Step stepBackFrom(engine::GameObject& target, float metres);
// Turns the view to the object's centre; fails when it has gone.
Step face(engine::GameObject& target);
// A tap on a button that is clickable now; fails when it is not.
Step press(std::string button);
// A tap once the button shows, within `seconds`.
Step pressWhenShown(std::string button, double seconds);
// Keeps looking at the nearest object with the tag (it may be walking) until the button
// shows, then taps it; fails after `seconds`.
Step pressLookingAt(std::string tag, std::string button, double seconds);
// A tap on the first of the buttons that shows, within `seconds`.
Step pressFirstShown(std::vector<std::string> buttons, double seconds);
// A tap if the button shows within `seconds`; done either way.
Step tapIfShown(std::string button, double seconds);
// The step, ended with the plan (Over) once `still` no longer holds.
Step whileSeen(Seen still, Step step);
// Runs `fn` (the player's note to self); always done.
Step remember(std::function<void()> fn);
// Holds the button down until `done` is seen or `seconds` pass (then lets go either way).
Step holdUntil(std::string button, Seen done, double seconds);
Step wait(double seconds);
// Waits until `seen` holds; fails after `seconds`.
Step waitUntil(std::string what, Seen seen, double seconds);
// The same, ended with the plan (Over) once the game answers with `instead` (an offer in
// place of the panel waited for, a pop-up over it): another loop takes that answer up.
Step waitUntil(std::string what, Seen seen, double seconds, Seen instead);

}  // namespace app::autopilot
