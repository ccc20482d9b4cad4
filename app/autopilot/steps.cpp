// The player's moves: the scripted play's walking and the UI pointer's taps.
#include "app/autopilot/steps.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/script/player_driver.h"
#include "app/script/scene_objects.h"
#include "engine/core/runtime.h"
#include "engine/ui/event_system.h"

namespace app::autopilot {

namespace so = scene_objects;
using engine::GameObject;
using engine::Handle;

namespace {

// Near enough to act on: the aim reaches several metres.
constexpr float kReach = 1.5f;

kits::FirstPersonController* player() { return so::player(engine::Runtime::current()); }

// Something the navigation mesh does not know of (a parked car, a driver beside it) can stand
// across the way: the player side-steps round it, one way and then the other, and goes on.
constexpr int kMostSideSteps = 2;
// Metres from where the player stands, taken at a right angle to the way ahead.
constexpr float kSideStep = 3.5f;

// Walking, a person looks where they go: the view comes up from the floor (or down from the
// sky) to a little below level at a human rate.
constexpr float kWalkingPitch = 10.0f;  // degrees below level
constexpr float kPitchDegreesPerSecond = 60.0f;

// Asks for a pitch change toward kWalkingPitch, capped by the rate times dt: with a dt of 0.1 s
// the cap is 6 degrees, so coming from 20 degrees above level takes five such frames.
void lookAhead(kits::FirstPersonController& p, double dt) {
  const float most = kPitchDegreesPerSecond * static_cast<float>(dt);
  float down = std::clamp(kWalkingPitch - p.angles().pitch, -most, most);
  if (std::abs(down) < 1e-3f) return;
  // With inverted look the sign is flipped beforehand, so the request still points toward the
  // walking pitch.
  if (p.invertLook) down = -down;
  p.setLookInput({0, -down});  // the input's second axis is up
}

// A thing walked to that moves farther than this from where the walk was headed (a piece of
// trash a car pushed along) is walked to again where it is now.
constexpr float kMovedOff = 2.0f;

// Held through a shared_ptr because std::function copies its callable: copies of a step then go on
// with the same walk.
struct WalkState {
  PlayerDriver driver;
  engine::Vec3 headedFor{};
  bool started = false;
  bool sideStepping = false;
  int sideSteps = 0;
};

// One walk serves both cases: with a target the goal is the object's centre, with a null handle it
// is `point`. When the driver stops walking, for whatever reason, the distance left decides
// between Done, a side-step and Failed.
Step walk(std::string what, Handle<GameObject> target, engine::Vec3 point) {
  auto s = std::make_shared<WalkState>();
  // Taken when the step is made. Later an empty handle could mean either "a point was asked for"
  // or "the object has gone", and only the second is a failure.
  const bool toObject = static_cast<bool>(target);
  return {std::move(what), [s, target, point, toObject](double dt) {
            kits::FirstPersonController* p = player();
            if (!p || (toObject && !target)) {
              s->driver.stop();
              return Progress::Failed;
            }
            const engine::Vec3 goal = toObject ? so::worldCentre(*target) : point;
            // Measured on the ground plane: a shift of 1.5 m on both axes is about 2.1 m and
            // restarts the walk, 1.5 m on one axis does not. During a side-step it is ignored, or
            // the detour would be cut short.
            const bool movedOff = toObject && s->started && !s->sideStepping &&
                                  engine::Vec2(goal.x - s->headedFor.x, goal.z - s->headedFor.z).length() > kMovedOff;
            if (!s->started || movedOff) {
              s->started = true;
              s->headedFor = goal;
              s->driver.start(*p, goal);
            }
            if (s->driver.step(static_cast<float>(dt), dt) == PlayerDriver::Walk::Walking) {
              lookAhead(*p, dt);
              return Progress::Busy;
            }
            // The detour has ended, wherever it got to, so the walk heads for the goal again. The
            // count of side-steps is not reset: two are the allowance for the whole walk.
            if (s->sideStepping) {
              s->sideStepping = false;
              s->headedFor = goal;
              s->driver.start(*p, goal);
              return Progress::Busy;
            }
            const engine::Vec3 at = p->transform().position();
            const float off = toObject ? so::flatDistanceTo(*target, at)
                                       : engine::Vec2(at.x - point.x, at.z - point.z).length();
            if (off <= kReach) return Progress::Done;
            engine::Vec3 ahead = goal - at;
            ahead.y = 0;
            // Besides running out of tries, a goal less than 1 cm away on the ground gives no
            // direction to step across, so there is nothing to normalise.
            if (s->sideSteps >= kMostSideSteps || ahead.length() < 0.01f) return Progress::Failed;
            const float side = s->sideSteps % 2 == 0 ? 1.0f : -1.0f;
            ++s->sideSteps;
            // (-z, 0, x) is the way ahead turned by a quarter. With the goal 10 m off along +z,
            // the first try goes to x - 3.5 and the second to x + 3.5, each from where the player
            // then stands.
            const engine::Vec3 across = engine::Vec3{-ahead.z, 0, ahead.x}.normalized() * (side * kSideStep);
            s->sideStepping = true;
            s->driver.start(*p, at + across);
            return Progress::Busy;
          }};
}

}  // namespace

Step walkTo(GameObject& target, std::string what) {
  // The step keeps a handle rather than the reference, so it can tell when the object has gone
  // between ticks.
  return walk(what.empty() ? "walk to " + target.name() : std::move(what), Handle<GameObject>(&target), {});
}

Step walkToPoint(engine::Vec3 at) { return walk("walk to a spot", {}, at); }

// The spot is worked out on the first tick, from where the player stands by then, and not when the
// plan is made. After that only the inner walk runs, so the target moving or going no longer
// matters.
Step stepBackFrom(GameObject& target, float metres) {
  struct State {
    Handle<GameObject> target;
    std::unique_ptr<Step> walk;
  };
  auto s = std::make_shared<State>();
  s->target = &target;
  return {"step back from " + target.name(), [s, metres](double dt) {
            if (!s->walk) {
              kits::FirstPersonController* p = player();
              if (!p || !s->target) return Progress::Failed;
              const engine::Vec3 at = p->transform().position();
              const engine::Vec3 centre = so::worldCentre(*s->target);
              engine::Vec3 away{at.x - centre.x, 0, at.z - centre.z};
              if (away.length() >= metres) return Progress::Done;
              // Standing on the centre there is no direction to back off in, so the player's own
              // backward direction is used. Its height is dropped below, as the step is along the
              // ground.
              if (away.length() < 0.01f) away = -p->transform().forward();
              away.y = 0;
              // With the centre at the origin, the player at (0.6, 0, 0.8) and 2 metres asked for,
              // the spot is (1.2, 0, 1.6).
              const engine::Vec3 to = centre + away.normalized() * metres;
              s->walk = std::make_unique<Step>(walkToPoint({to.x, at.y, to.z}));
            }
            return s->walk->tick(dt);
          }};
}

Step face(GameObject& target) {
  Handle<GameObject> h(&target);
  return {"face " + target.name(), [h](double) {
            kits::FirstPersonController* p = player();
            if (!p || !h) return Progress::Failed;
            p->lookAt(so::worldCentre(*h));
            return Progress::Done;
          }};
}

// Makes a single try, on the first tick. The button is looked up by name then, so it need not
// exist while the plan is being put together.
Step press(std::string button) {
  return {"press " + button, [button](double) {
            engine::ui::Selectable* s = engine::ui::EventSystem::find(button);
            if (!s || !so::clickableNow(*s)) return Progress::Failed;
            return engine::ui::EventSystem::get().click(*s) ? Progress::Done : Progress::Failed;
          }};
}

Step pressWhenShown(std::string button, double seconds) {
  auto waited = std::make_shared<double>(0);
  return {"press " + button + " when shown", [button, seconds, waited](double dt) {
            engine::ui::Selectable* s = engine::ui::EventSystem::find(button);
            if (s && so::clickableNow(*s))
              return engine::ui::EventSystem::get().click(*s) ? Progress::Done : Progress::Failed;
            *waited += dt;
            // Checked after the button, so one that shows on the last tick is still tapped. With a
            // limit of 1 s and ticks of 0.5 s, the third miss is the one that fails.
            return *waited > seconds ? Progress::Failed : Progress::Busy;
          }};
}

// The button is tried before the view is turned. The nearest object is looked up anew each tick,
// so the view can pass from one object to another, and finding none fails at once without using up
// the wait.
Step pressLookingAt(std::string tag, std::string button, double seconds) {
  auto waited = std::make_shared<double>(0);
  return {"press " + button + " looking at " + tag, [tag, button, seconds, waited](double dt) {
            engine::ui::Selectable* s = engine::ui::EventSystem::find(button);
            if (s && so::clickableNow(*s))
              return engine::ui::EventSystem::get().click(*s) ? Progress::Done : Progress::Failed;
            kits::FirstPersonController* p = player();
            GameObject* target = Sight(engine::Runtime::current()).nearestTagged(tag);
            if (!p || !target) return Progress::Failed;
            p->lookAt(so::worldCentre(*target));
            *waited += dt;
            return *waited > seconds ? Progress::Failed : Progress::Busy;
          }};
}

// The order of the list is the order of preference when several show together. It must not be
// empty, as the first name goes into the step's text. A click that is refused fails the step
// without trying the later buttons.
Step pressFirstShown(std::vector<std::string> buttons, double seconds) {
  auto waited = std::make_shared<double>(0);
  return {"press " + buttons.front() + " or the next one shown", [buttons, seconds, waited](double dt) {
            for (const std::string& b : buttons)
              if (engine::ui::Selectable* s = engine::ui::EventSystem::find(b); s && so::clickableNow(*s))
                return engine::ui::EventSystem::get().click(*s) ? Progress::Done : Progress::Failed;
            *waited += dt;
            return *waited > seconds ? Progress::Failed : Progress::Busy;
          }};
}

Step tapIfShown(std::string button, double seconds) {
  auto waited = std::make_shared<double>(0);
  return {"tap " + button + " if shown", [button, seconds, waited](double dt) {
            engine::ui::Selectable* s = engine::ui::EventSystem::find(button);
            if (s && so::clickableNow(*s)) {
              // The click's result is not looked at: unlike the other taps, this step cannot fail
              // a plan.
              engine::ui::EventSystem::get().click(*s);
              return Progress::Done;
            }
            *waited += dt;
            return *waited > seconds ? Progress::Done : Progress::Busy;
          }};
}

Step whileSeen(Seen still, Step step) {
  // Copied out first, because the new tick replaces this one and has to call it. `still` is asked
  // before the inner step, which therefore does not run on the tick that ends the plan.
  auto tick = step.tick;
  step.tick = [still, tick](double dt) { return still() ? tick(dt) : Progress::Over; };
  return step;
}

Step remember(std::function<void()> fn) {
  return {"remember", [fn](double) {
            fn();
            return Progress::Done;
          }};
}

// The first tick only presses; `done` is asked from the second tick on, and `seconds` counts from
// there.
Step holdUntil(std::string button, Seen done, double seconds) {
  struct State {
    Handle<engine::ui::Selectable> held;
    double since = 0;
  };
  auto s = std::make_shared<State>();
  return {"hold " + button, [button, done, seconds, s](double dt) {
            auto& events = engine::ui::EventSystem::get();
            if (!s->held) {
              engine::ui::Selectable* b = engine::ui::EventSystem::find(button);
              if (!b || !so::clickableNow(*b) || !events.press(*b)) return Progress::Failed;
              s->held = b;
              return Progress::Busy;
            }
            s->since += dt;
            // Asked once and kept, so the release and the result rest on the same answer. It goes
            // before the time check, so a sight on the last tick counts as Done.
            const bool seen = done();
            if (!seen && s->since < seconds) return Progress::Busy;
            // The handle is read again because `done` has run since it was last checked.
            if (engine::ui::Selectable* b = s->held.get()) events.release(*b);
            return seen ? Progress::Done : Progress::Failed;
          }};
}

Step wait(double seconds) {
  auto waited = std::make_shared<double>(0);
  return {"wait", [seconds, waited](double dt) {
            *waited += dt;
            // Reaching the limit is enough here, so wait(0) is done on its first tick even when dt
            // is 0.
            return *waited >= seconds ? Progress::Done : Progress::Busy;
          }};
}

Step waitUntil(std::string what, Seen seen, double seconds) {
  auto waited = std::make_shared<double>(0);
  return {"wait until " + what, [seen, seconds, waited](double dt) {
            if (seen()) return Progress::Done;
            *waited += dt;
            return *waited > seconds ? Progress::Failed : Progress::Busy;
          }};
}

// Wraps the plain wait and looks at `instead` only while that has not succeeded: if both hold on
// one tick the result is Done, and if `instead` holds as the time runs out it is Over, not Failed.
Step waitUntil(std::string what, Seen seen, double seconds, Seen instead) {
  Step inner = waitUntil(std::move(what), std::move(seen), seconds);
  return {inner.what, [tick = std::move(inner.tick), instead](double dt) {
            const Progress p = tick(dt);
            return p != Progress::Done && instead() ? Progress::Over : p;
          }};
}

}  // namespace app::autopilot
