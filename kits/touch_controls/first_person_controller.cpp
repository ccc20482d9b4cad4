// Walking, turning and the action keys of the first-person player.
#include "kits/touch_controls/first_person_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/character_body.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "kits/touch_controls/key_bindings.h"

namespace kits {

using engine::Input;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

GS_NO_METHODS(FirstPersonController)

namespace {
// Rotations another component set (a spawn point, a tween) win over ours.
bool differs(Quat a, Quat b) { return std::fabs(engine::Dot(a, b)) < 0.9999999f; }

float pitchOf(Quat local) {
  const Vec3 f = local * Vec3::forward();
  return -std::atan2(f.y, std::sqrt(f.x * f.x + f.z * f.z)) * engine::kRad2Deg;
}
}  // namespace

void FirstPersonController::Awake() {
  if (!cameraPivot) {
    for (engine::Transform* child : transform().children()) {
      if (auto* cam = child->gameObject().GetComponentInChildren<engine::Camera>(true)) {
        cameraPivot = &cam->transform();
        break;
      }
    }
  }
}

void FirstPersonController::Start() {
  if (!panel) panel = engine::FindObjectOfType<TouchControlsPanel>(true);
  // Take the authored orientation as the starting view.
  writtenRoot_ = Quat{0, 0, 0, 0};
  writtenPivot_ = Quat{0, 0, 0, 0};
  readAnglesIfMoved();
  apply();
}

bool FirstPersonController::controlsLive() const {
  if (!panel) return true;
  return panel->shown();
}

void FirstPersonController::readAnglesIfMoved() {
  const Quat root = transform().rotation();
  if (differs(root, writtenRoot_)) {
    const Vec3 f = root * Vec3::forward();
    if (f.x * f.x + f.z * f.z > 1e-8f) look_.yaw = signedDegrees(std::atan2(f.x, f.z) * engine::kRad2Deg);
  }
  if (engine::Transform* pivot = cameraPivot.get()) {
    const Quat local = pivot->localRotation();
    if (differs(local, writtenPivot_)) look_.pitch = std::clamp(pitchOf(local), -pitchLimit, pitchLimit);
  }
}

void FirstPersonController::apply() {
  writtenRoot_ = yawRotation(look_.yaw);
  transform().setRotation(writtenRoot_);
  if (engine::Transform* pivot = cameraPivot.get()) {
    writtenPivot_ = pitchRotation(look_.pitch);
    pivot->setLocalRotation(writtenPivot_);
  }
}

void FirstPersonController::Update() {
  pollAction();
  ControlSample s;
  const bool live = controlsLive();
  if (live) {
    readDevices(s);
    if (TouchControlsPanel* p = panel.get()) {
      if (auto* j = p->joystick.get()) s.joystick = j->value();
      if (auto* l = p->lookArea.get()) s.lookDrag = l->takeDrag();
    }
    s.scriptedMove = scriptedMove_;
    s.scriptedLook = scriptedLook_;
  }
  scriptedLook_ = {};

  // A paused game neither walks (no game time passes) nor turns.
  const float dt = engine::Time::deltaTime();
  lastMove_ = live ? combinedMove(s, tuning) : Vec2{};
  if (!live || engine::Time::timeScale() <= 0) return;
  // Walking the station, the stick and A are the player's, not the menus' focus.
  engine::ui::EventSystem::get().claimGamepad();

  LookDelta d = combinedLook(s, effectiveSensitivity(), dt, tuning);
  if (invertLook) d.pitch = -d.pitch;
  readAnglesIfMoved();
  if (d.yaw != 0 || d.pitch != 0) {
    look_ = turn(look_, d.yaw, d.pitch, pitchLimit);
    apply();
  }
  walk(lastMove_, dt);
}

void FirstPersonController::walk(Vec2 move, float dt) {
  if (move.x == 0 && move.y == 0) return;
  const Quat yaw = yawRotation(look_.yaw);
  const Vec3 delta = (yaw * Vec3::right() * move.x + yaw * Vec3::forward() * move.y) * (walkSpeed * dt);
  if (auto* body = GetComponent<engine::CharacterBody>()) {
    body->move(delta);
  } else {
    transform().Translate(delta);
  }
}

void FirstPersonController::lookAt(Vec3 worldPoint) {
  readAnglesIfMoved();
  // A camera off the yaw axis moves as the root turns: aim again from where it went until
  // the heading settles (each pass shrinks the error by about offset / distance).
  for (int pass = 0; pass < 8; ++pass) {
    engine::Transform* pivot = cameraPivot.get();
    const Vec3 eye = pivot ? pivot->position() : transform().position();
    LookAngles a = look_;
    if (!anglesToward(worldPoint - eye, a)) return;
    const float change = std::fabs(signedDegrees(a.yaw - look_.yaw));
    look_ = turn(a, 0, 0, pitchLimit);
    apply();
    if (change < 1e-4f) return;
  }
}

void FirstPersonController::pollAction() {
  const bool captured = Input::pointerCaptured();
  const engine::GamepadButton pad = KeyBindings::padButton(KeyAction::Use);
  const bool down = Input::GetGamepadButtonDown(pad) ||
                    Input::GetKeyDown(KeyBindings::key(KeyAction::Use)) || (captured && Input::GetMouseButtonDown(0));
  const bool level = Input::GetGamepadButton(pad) || Input::GetKey(KeyBindings::key(KeyAction::Use)) ||
                     (captured && Input::GetMouseButton(0));
  // A tap that went down and up within one frame still presses and releases.
  if (!actionHeld_ && (down || level)) {
    actionHeld_ = true;
    onAction.Invoke();
  }
  if (actionHeld_ && !level) {
    actionHeld_ = false;
    onActionRelease.Invoke();
  }
}

}  // namespace kits
