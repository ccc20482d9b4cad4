// The gamepad's focus on the menus.
#include "engine/ui/gamepad_focus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"

namespace engine::ui {
namespace {

constexpr float kStickTilt = 0.5f;       // how far the stick leans before it counts as a push
constexpr float kFirstRepeat = 0.4f;     // real seconds a held direction waits before repeating
constexpr float kRepeat = 0.15f;         // then between steps
constexpr float kSliderSteps = 20.0f;    // a slider's range in presses
constexpr float kSettle = 0.5f;          // real seconds a screen takes to come in

Vec2 centre(const Selectable& s) {
  auto q = ScreenQuad(s.gameObject());
  return (q[0] + q[1] + q[2] + q[3]) * 0.25f;
}

float area(const Selectable& s) {
  auto q = ScreenQuad(s.gameObject());
  const Vec2 a = q[1] - q[0], b = q[3] - q[0];
  return std::fabs(a.x * b.y - a.y * b.x);
}

// In the widget's own units: a card growing in or shrinking away keeps its buttons' rank.
float ownArea(const Selectable& s) {
  Placement p;
  return PlacementOf(s.gameObject(), p) ? p.local.w * p.local.h : 0;
}

// Held now, or tapped within the frame.
bool held(GamepadButton b) { return Input::GetGamepadButton(b) || Input::GetGamepadButtonDown(b); }

bool isCancel(const Selectable* s) {
  auto* b = dynamic_cast<const Button*>(s);
  return b && b->cancel;
}

}  // namespace

GamepadFocus::Dir GamepadFocus::heldDirection() {
  if (held(GamepadButton::DPadUp)) return Up;
  if (held(GamepadButton::DPadDown)) return Down;
  if (held(GamepadButton::DPadLeft)) return Left;
  if (held(GamepadButton::DPadRight)) return Right;
  const float x = Input::GetGamepadAxis(GamepadAxis::LeftX), y = Input::GetGamepadAxis(GamepadAxis::LeftY);
  if (std::max(std::fabs(x), std::fabs(y)) < kStickTilt) return None;
  if (std::fabs(x) > std::fabs(y)) return x > 0 ? Right : Left;
  return y > 0 ? Down : Up;  // the stick's y runs down, as the screen's does
}

bool GamepadFocus::pressable(const EventSystem& es, Selectable& s) const {
  if (!s.IsInteractable() || !IsVisible(s.gameObject())) return false;
  Canvas* root = RootCanvasOf(s.gameObject());
  if (!root || root->renderMode != RenderMode::ScreenSpaceOverlay || area(s) < 1) return false;
  return es.raycast(centre(s)).handler == &s;
}

void GamepadFocus::collect(const EventSystem& es) {
  candidates_.clear();
  for (Selectable* s : Runtime::current().findObjectsOfType<Selectable>())
    if (pressable(es, *s)) candidates_.push_back(s);
}

// The main choice of a screen is its biggest button (PLAY, CONTINUE); among equals the
// safe one (NO, CANCEL), then the one read first, top to bottom and left to right.
Selectable* GamepadFocus::largest() const {
  Selectable* best = nullptr;
  float bestArea = 0;
  Vec2 bestAt;
  for (Selectable* s : candidates_) {
    const float a = ownArea(*s);
    const Vec2 at = centre(*s);
    bool better = !best || a > bestArea + 1;
    if (!better && std::fabs(a - bestArea) <= 1) {
      if (isCancel(s) != isCancel(best)) better = isCancel(s);
      else better = at.y < bestAt.y - 1 || (std::fabs(at.y - bestAt.y) <= 1 && at.x < bestAt.x);
    }
    if (better) {
      best = s;
      bestArea = a;
      bestAt = at;
    }
  }
  return best;
}

// To the nearest widget that way, a step aside counting twice a step ahead, so the row
// or column in line wins over a closer one off to the side.
void GamepadFocus::move(Dir d) {
  Selectable* from = focus_.get();
  if (!from) return;
  if (auto* slider = dynamic_cast<Slider*>(from); slider && (d == Left || d == Right)) {
    float step = (slider->maxValue - slider->minValue) / kSliderSteps;
    if (slider->wholeNumbers) step = std::max(1.0f, std::round(step));
    slider->setValue(slider->value() + (d == Right ? step : -step));
    return;
  }
  const Vec2 way = d == Up ? Vec2{0, -1} : d == Down ? Vec2{0, 1} : d == Left ? Vec2{-1, 0} : Vec2{1, 0};
  const Vec2 at = centre(*from);
  Selectable* best = nullptr;
  float bestScore = 0;
  for (Selectable* s : candidates_) {
    if (s == from) continue;
    const Vec2 v = centre(*s) - at;
    const float ahead = v.x * way.x + v.y * way.y;
    if (ahead < 1) continue;
    const float aside = std::fabs(v.x * way.y - v.y * way.x);
    if (aside > 2 * ahead) continue;  // more beside than that way: not where the player pointed
    const float score = ahead + 2 * aside;
    if (!best || score < bestScore) {
      best = s;
      bestScore = score;
    }
  }
  if (best) focus_ = best;
}

void GamepadFocus::press(EventSystem& es, Selectable& s) {
  const Vec2 at = centre(s);
  es.pointerDown(es.pad_, at);
  es.pointerUp(es.pad_, at);
}

void GamepadFocus::step(EventSystem& es, bool claimed) {
  // Edges found here, not from the input's own: whoever feeds the pad (the window, a
  // script) may do so before or after this step in the frame.
  const bool a = held(GamepadButton::South) && !aHeld_;
  const bool b = held(GamepadButton::East) && !bHeld_;
  aHeld_ = Input::GetGamepadButton(GamepadButton::South);
  bHeld_ = Input::GetGamepadButton(GamepadButton::East);

  if (claimed || !Input::gamepadConnected()) {
    // Kept, so that after a claim (a button being rebound) the focus comes back where it was.
    shown_ = false;
    held_ = None;
    return;
  }
  if (Input::GetMouseButtonDown(0) || Input::mouseDelta().x != 0 || Input::mouseDelta().y != 0) shown_ = false;

  // B first: it needs no focus, and the screen it closes takes the focus with it.
  if (b) {
    collect(es);
    Selectable* cancel = nullptr;
    for (Selectable* s : candidates_)
      if (isCancel(s)) cancel = s;  // the latest made is on top
    Input::useUpGamepadButton(GamepadButton::East);
    if (cancel) press(es, *cancel);
    return;
  }

  const Dir dir = heldDirection();
  bool stepNow = false;
  if (dir != held_) {
    held_ = dir;
    repeatIn_ = kFirstRepeat;
    stepNow = dir != None;
  } else if (dir != None) {
    repeatIn_ -= Time::unscaledDeltaTime();
    if (repeatIn_ <= 0) {
      repeatIn_ = kRepeat;
      stepNow = true;
    }
  }
  if (a) Input::useUpGamepadButton(GamepadButton::South);

  Selectable* f = focus_.get();
  const bool stillThere = f && pressable(es, *f);
  if (settle_ > 0) settle_ -= Time::unscaledDeltaTime();
  const bool settling = shown_ && settle_ > 0;
  if (!stepNow && !a && !settling && (stillThere || !shown_)) return;

  collect(es);
  // A screen coming in grows or slides for a moment: the main button is picked again
  // until it has settled, unless the player moves first.
  if (!stillThere) settle_ = kSettle;
  if (!stillThere || settling) focus_ = largest();
  if (!shown_) {
    // The first touch shows where the focus is, and does nothing else.
    shown_ = stepNow || a;
    return;
  }
  if (stepNow) {
    settle_ = 0;
    move(dir);
  }
  if (a)
    if (Selectable* s = focus_.get(); s && !dynamic_cast<Slider*>(s)) press(es, *s);
}

}  // namespace engine::ui
