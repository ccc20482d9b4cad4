// The play-script runner: commands in order, each given frames until it is done; instant
// ones (face, press, key) leave the next command to the next frame, so that what they did
// has a frame's Update to show (the aim sees the new view, a tween starts) before the
// script moves on, as it would for a person.
#include "app/script/script_runner.h"

#include <algorithm>
#include <cstdio>

#include "app/script/scene_bounds.h"
#include "app/script/scene_objects.h"
#include "app/script/script_keys.h"
#include "engine/core/assert.h"
#include "engine/core/printable.h"
#include "engine/core/time.h"
#include "engine/ui/event_system.h"

namespace app {
namespace {

using Kind = ScriptCommand::Kind;
namespace so = scene_objects;

bool needsPlayer(Kind k) {
  return k == Kind::WalkTo || k == Kind::WalkToObject || k == Kind::Face || k == Kind::Look;
}
bool namesButton(Kind k) { return k == Kind::Press || k == Kind::Hold; }

const char* verbOf(Kind k) {
  switch (k) {
    case Kind::Wait: return "wait";
    case Kind::WaitFor: return "wait-for";
    case Kind::WalkTo: return "walk-to";
    case Kind::WalkToObject: return "walk-to-object";
    case Kind::Face: return "face";
    case Kind::Look: return "look";
    case Kind::Press: return "press";
    case Kind::Hold: return "hold";
    case Kind::Key: return "key";
    case Kind::Pad: return "pad";
    case Kind::Screenshot: return "screenshot";
    case Kind::Scene: return "scene";
  }
  return "?";
}

std::string number(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", static_cast<double>(v));
  return b;
}

// A name from the script as a message quotes it: short, control bytes escaped.
std::string q(std::string_view name) { return engine::quoted(name); }

// Empty when the point lies on the scene's ground; else the refusal.
std::string outside(const engine::Runtime& rt, const ScriptCommand& c) {
  const GroundBounds g = groundBounds(rt);
  if (g.empty || g.contains(c.x, c.z)) return {};
  return "walk-to " + number(c.x) + " " + number(c.z) + " is outside scene '" + rt.activeSceneName() + "' (" +
         g.describe() + ")";
}

// Hooks a runner into the runtime's frames, before any component's Update so that the
// stick, the view and the keys it sets count for this frame.
class ScriptFrames : public engine::System {
 public:
  explicit ScriptFrames(engine::Runtime&) {}
  void earlyUpdate() override {
    if (runner) runner->frame();
  }
  ScriptRunner* runner = nullptr;
};

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, ScriptRunSettings settings)
    : commands_(std::move(commands)), settings_(settings) {}

ScriptRunner::~ScriptRunner() {
  if (rt_ && engine::Runtime::exists() && &engine::Runtime::current() == rt_)
    if (auto* hook = rt_->findService<ScriptFrames>(); hook && hook->runner == this) hook->runner = nullptr;
}

// ---------------------------------------------------------------------------------------
// [SECTION] Checks

std::string ScriptRunner::check(const ScriptCommand& c, bool firstScene) const {
  const std::string where = "script:" + std::to_string(c.line) + ": ";
  if (c.kind == Kind::Scene && !rt_->hasScene(c.name)) return where + "there is no scene named " + q(c.name);
  if (c.kind == Kind::Key && scriptKey(c.name) == engine::Key::Unknown)
    return where + "unknown key " + q(c.name) + " (pause, action, or a key such as E, Escape, Space, W, F1)";
  if (c.kind == Kind::Pad && scriptPadButton(c.name) == engine::GamepadButton::Count)
    return where + "unknown gamepad button " + q(c.name) + " (A, B, X, Y, BACK, START, LB, RB, UP, DOWN, LEFT, RIGHT)";
  if (!firstScene) return {};
  const std::string& scene = rt_->activeSceneName();
  if (needsPlayer(c.kind) && !so::player(*rt_))
    return where + verbOf(c.kind) + " needs the player, and scene '" + scene + "' has none";
  if (c.kind == Kind::WalkTo)
    if (std::string why = outside(*rt_, c); !why.empty()) return where + why;
  // A name the scene does not hold yet may come with an object it creates later.
  if (namesButton(c.kind) && so::anyNamed(*rt_, c.name) && !knownButtons_.count(c.name))
    return where + q(c.name) + " in scene '" + scene + "' is not a button";
  return {};
}

void ScriptRunner::learnScene() {
  sceneId_ = rt_->activeSceneId();
  for (engine::GameObject* go : rt_->objects()) known_.insert(go->name());
  for (engine::ui::Selectable* s : rt_->findObjectsOfType<engine::ui::Selectable>(true))
    knownButtons_.insert(s->gameObject().name());
}

std::string ScriptRunner::attach(engine::Runtime& rt) {
  GS_ASSERT(!rt_, "a script runner attaches once");
  rt_ = &rt;
  learnScene();
  bool firstScene = true;
  for (const ScriptCommand& c : commands_) {
    if (std::string why = check(c, firstScene); !why.empty()) {
      rt_ = nullptr;
      return why;
    }
    if (c.kind == Kind::Scene) firstScene = false;
  }
  auto& hook = rt.service<ScriptFrames>();
  GS_ASSERT(!hook.runner, "one script runs at a time");
  hook.runner = this;
  return {};
}

// ---------------------------------------------------------------------------------------
// [SECTION] Frames

void ScriptRunner::note(const ScriptCommand& c, const std::string& text) {
  notes_.push_back("script:" + std::to_string(c.line) + ": " + text);
  if (settings_.echo) {
    std::fprintf(settings_.echo, "%s\n", notes_.back().c_str());
    std::fflush(settings_.echo);
  }
}

void ScriptRunner::stop(int code) {
  exitCode_ = code;
  pc_ = commands_.size();
  driver_.stop();
  finished_ = true;
  rt_->requestQuit();
}

void ScriptRunner::end() {
  finished_ = true;
  if (!settings_.seconds || clockSeconds() >= *settings_.seconds) rt_->requestQuit();
}

void ScriptRunner::frame() {
  if (finished_) return;
  const engine::Clock& clock = rt_->clock();
  clock_ += clock.frameDelta > 0 ? clock.frameDelta : clock.unscaledFrameDelta;
  if (rt_->activeSceneId() != sceneId_) learnScene();
  while (pc_ < commands_.size()) {
    const Step s = run(commands_[pc_]);
    if (finished_ || s == Step::Busy) return;
    ++pc_;
    cur_ = {};
    if (s == Step::NextFrame) return;
  }
  end();
}

void ScriptRunner::begin() {
  cur_ = {};
  cur_.started = true;
  cur_.since = clock_;
}

ScriptRunner::Step ScriptRunner::run(const ScriptCommand& c) {
  switch (c.kind) {
    case Kind::Wait:
      if (!cur_.started) begin();
      return clock_ - cur_.since >= engine::toMicros(c.seconds) ? Step::Next : Step::Busy;
    case Kind::WaitFor: return waitFor(c);
    case Kind::WalkTo:
    case Kind::WalkToObject: return walk(c);
    case Kind::Face: return face(c);
    case Kind::Look: return look(c);
    case Kind::Press: return press(c, false);
    case Kind::Hold: return press(c, true);
    case Kind::Key: return key(c);
    case Kind::Pad: return pad(c);
    case Kind::Screenshot: return screenshot(c);
    case Kind::Scene: return scene(c);
  }
  return Step::Next;
}

ScriptRunner::Step ScriptRunner::waitFor(const ScriptCommand& c) {
  if (!cur_.started) begin();
  for (engine::GameObject* go : rt_->objects())
    if (go->name() == c.name && go->activeInHierarchy()) {
      known_.insert(c.name);
      return Step::Next;
    }
  if (clock_ - cur_.since < engine::toMicros(c.seconds)) return Step::Busy;
  note(c, engine::printable(c.name) + " did not appear within " + number(static_cast<float>(c.seconds)) + " s");
  return Step::Next;
}

ScriptRunner::Step ScriptRunner::missing(const ScriptCommand& c, bool button) {
  if (button ? knownButtons_.count(c.name) : known_.count(c.name)) {
    note(c, engine::printable(c.name) + (button ? " is not clickable now" : " is not in the scene now"));
    return Step::NextFrame;
  }
  note(c, known_.count(c.name) ? q(c.name) + " is not a button"
                               : "no object named " + q(c.name) + " in any scene so far");
  stop(2);
  return Step::Next;
}

ScriptRunner::Step ScriptRunner::walk(const ScriptCommand& c) {
  const bool toObject = c.kind == Kind::WalkToObject;
  if (!cur_.started) {
    kits::FirstPersonController* player = so::player(*rt_);
    if (!player) {
      note(c, std::string(verbOf(c.kind)) + ": there is no player in scene '" + rt_->activeSceneName() + "'");
      return Step::Next;
    }
    if (!toObject)
      if (std::string why = outside(*rt_, c); !why.empty()) {
        note(c, why);
        return Step::Next;
      }
    const engine::Vec3 at = player->transform().position();
    engine::Vec3 goal{c.x, at.y, c.z};
    if (toObject) {
      engine::GameObject* target = so::findNamed(*rt_, c.name, at);
      if (!target) return missing(c, false);
      goal = so::worldCentre(*target);
      cur_.walkTarget = target;
    }
    cur_.started = true;
    cur_.goal = goal;
    driver_.start(*player, goal);
  }
  const engine::Clock& clock = rt_->clock();
  const double clockDelta = engine::toSeconds(clock.frameDelta > 0 ? clock.frameDelta : clock.unscaledFrameDelta);
  if (driver_.step(engine::Time::deltaTime(), clockDelta) == PlayerDriver::Walk::Walking) return Step::Busy;

  // Arrived at the end of the route, or given up: judged by where the player stands, since
  // a route to a goal cut off from the player ends at the nearest point it can reach.
  kits::FirstPersonController* player = so::player(*rt_);
  if (!player) return Step::Next;
  const engine::Vec3 at = player->transform().position();
  engine::GameObject* target = cur_.walkTarget.get();
  const float off = target ? so::flatDistanceTo(*target, at) : engine::Vec2(at.x - cur_.goal.x, at.z - cur_.goal.z).length();
  if (off <= kReachTolerance) return Step::Next;
  char stopped[64];
  std::snprintf(stopped, sizeof stopped, " (stopped at %.1f %.1f)", static_cast<double>(at.x),
                static_cast<double>(at.z));
  note(c, "could not reach " + (toObject ? c.name : number(c.x) + " " + number(c.z)) + stopped);
  stop(1);
  return Step::Next;
}

ScriptRunner::Step ScriptRunner::face(const ScriptCommand& c) {
  kits::FirstPersonController* player = so::player(*rt_);
  if (!player) {
    note(c, "face: there is no player in scene '" + rt_->activeSceneName() + "'");
    return Step::Next;
  }
  engine::GameObject* target = so::findNamed(*rt_, c.name, player->transform().position());
  if (!target) return missing(c, false);
  player->lookAt(so::worldCentre(*target));
  return Step::NextFrame;
}

// A steady turn of the view, as a hand on the mouse or the look stick would make it.
ScriptRunner::Step ScriptRunner::look(const ScriptCommand& c) {
  kits::FirstPersonController* player = so::player(*rt_);
  if (!player) {
    note(c, "look: there is no player in scene '" + rt_->activeSceneName() + "'");
    return Step::Next;
  }
  if (!cur_.started) begin();
  double t = c.seconds > 0 ? std::min(1.0, engine::toSeconds(clock_ - cur_.since) / c.seconds) : 1.0;
  engine::Vec2 want{static_cast<float>(c.x * t), static_cast<float>(c.z * t)};
  player->setLookInput(want - cur_.looked);
  cur_.looked = want;
  return t >= 1 ? Step::NextFrame : Step::Busy;
}

ScriptRunner::Step ScriptRunner::press(const ScriptCommand& c, bool hold) {
  auto& events = engine::ui::EventSystem::get();
  if (!cur_.started) {
    engine::ui::Selectable* s = engine::ui::EventSystem::find(c.name);
    if (!s) return missing(c, true);
    // Checked first, so that a hidden or covered button is not pressed at all (a touch on
    // its spot would land on whatever is there instead). A locked one is touched, as a
    // player touches it: the game may say why it is locked.
    if (!so::touchableNow(*s)) {
      note(c, engine::printable(c.name) + " is not clickable now");
      return Step::NextFrame;
    }
    if (!hold) {
      if (!events.click(*s)) note(c, engine::printable(c.name) + " is not clickable now");
      return Step::NextFrame;
    }
    if (!events.press(*s)) {
      note(c, engine::printable(c.name) + " is not clickable now");
      return Step::NextFrame;
    }
    begin();
    cur_.held = s;
  }
  if (clock_ - cur_.since < engine::toMicros(c.seconds)) return Step::Busy;
  if (engine::ui::Selectable* s = cur_.held.get()) events.release(*s);
  return Step::NextFrame;
}

ScriptRunner::Step ScriptRunner::key(const ScriptCommand& c) {
  // Down for one frame, up the next: a tap, with both edges seen by the game.
  if (!cur_.started) {
    cur_.started = true;
    cur_.key = scriptKey(c.name);
    engine::Input::setKey(cur_.key, true);
    return Step::Busy;
  }
  engine::Input::setKey(cur_.key, false);
  return Step::Next;
}

ScriptRunner::Step ScriptRunner::pad(const ScriptCommand& c) {
  // A gamepad plugged in, and a tap on its button as `key` taps a key.
  if (!cur_.started) {
    cur_.started = true;
    cur_.button = scriptPadButton(c.name);
    engine::Input::setGamepadConnected(true);
    engine::Input::setGamepadButton(cur_.button, true);
    return Step::Busy;
  }
  engine::Input::setGamepadButton(cur_.button, false);
  return Step::Next;
}

ScriptRunner::Step ScriptRunner::screenshot(const ScriptCommand& c) {
  if (!settings_.window) {
    note(c, "screenshot " + engine::printable(c.name) + " skipped: no window (run without --headless, or under xvfb-run)");
    return Step::Next;
  }
  if (!cur_.started) {
    cur_.started = true;
    shotPending_ = std::filesystem::path(c.name);
    shotResult_.reset();
    return Step::Busy;
  }
  if (shotResult_) {
    if (!shotResult_->empty()) note(c, "screenshot " + engine::printable(c.name) + ": " + *shotResult_);
    shotResult_.reset();
    return Step::Next;
  }
  if (++cur_.frames < kScreenshotFrames) return Step::Busy;
  shotPending_.reset();
  note(c, "screenshot " + engine::printable(c.name) + " skipped: no frame was drawn");
  return Step::Next;
}

ScriptRunner::Step ScriptRunner::scene(const ScriptCommand& c) {
  if (!cur_.started) begin();
  if (rt_->activeSceneName() == c.name && !rt_->loadPending()) return Step::Next;
  if (clock_ - cur_.since < engine::toMicros(kSceneWaitSeconds)) return Step::Busy;
  note(c, "scene " + engine::printable(c.name) + " did not start within 60 s (the current one is '" + rt_->activeSceneName() + "')");
  stop(1);
  return Step::Next;
}

void ScriptRunner::serveScreenshot(engine::Runtime& rt, const ScreenshotWriter& write) {
  auto* hook = rt.findService<ScriptFrames>();
  ScriptRunner* self = hook ? hook->runner : nullptr;
  if (!self || !self->shotPending_) return;
  std::string error;
  self->shotResult_ = write(*self->shotPending_, error) ? std::string() : (error.empty() ? "not written" : error);
  self->shotPending_.reset();
}

}  // namespace app
