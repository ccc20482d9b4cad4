// Pointer hit-testing and press, release and click delivery.
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/layout.h"

namespace engine::ui {
namespace {

// The top-most raycast target in the subtree of `go` (already known to be shown),
// children before the object itself and later children before earlier ones: the reverse
// of the drawing order.
Graphic* hitNode(const GameObject& go, const Placement& p, const Affine2& toScreen, Vec2 pt) {
  const auto& kids = go.transform().children();
  for (size_t i = kids.size(); i-- > 0;) {
    const GameObject& k = kids[i]->gameObject();
    if (!k.activeSelf()) continue;
    // A disabled nested canvas hides its whole subtree, while a disabled graphic, skipped further
    // down, still lets its children be hit.
    if (const auto* nested = k.GetComponent<Canvas>(); nested && !nested->enabled()) continue;
    Placement cp = ChildPlacement(p, k);
    // A collapsed placement has no inverse to bring the point back through, so the subtree is
    // passed over.
    if (cp.toCanvas.degenerate()) continue;
    if (Graphic* g = hitNode(k, cp, toScreen, pt)) return g;
  }
  // No child took the point, so the object's own graphics are tried; the loop runs on after a
  // match because the last one in component order wins.
  Graphic* hit = nullptr;
  for (const auto& c : go.components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
    Affine2 inv;
    // The point is brought into the widget's own space rather than the rectangle out to the
    // screen, so rotated and scaled widgets need only a plain containment test.
    if (!(toScreen * p.toCanvas).inverse(inv)) continue;
    if (p.local.contains(inv.apply(pt))) hit = g;
  }
  return hit;
}

Selectable* handlerOf(const Graphic& g) {
  // A label inside a button leads to the button. A disabled Selectable is passed over in favour of
  // one further up, but one that is merely not interactable is still returned, so pointerDown can
  // refuse the press. The root canvas's own components are looked at before the climb ends.
  for (const Transform* t = &g.transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components())
      if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled()) return s;
    if (const auto* c = t->gameObject().GetComponent<Canvas>(); c && c->isRootCanvas()) break;
  }
  return nullptr;
}

std::string describe(Vec2 p) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
  return buf;
}

}  // namespace

EventSystem::EventSystem(Runtime& rt) : rt_(rt) {
  virtual_.id = 1;
  pad_.id = 2;
}

EventSystem& EventSystem::get() { return Runtime::current().service<EventSystem>(); }

// ---------------------------------------------------------------------------------------
// [SECTION] Canvases

std::uint64_t EventSystem::addCanvas(Canvas* c) {
  // A canvas is listed once however often it is added, but each call hands out a new order number.
  if (std::find(all_.begin(), all_.end(), c) == all_.end()) all_.push_back(c);
  return nextOrder_++;
}

void EventSystem::removeCanvas(Canvas* c) { std::erase(all_, c); }

const std::vector<Canvas*>& EventSystem::canvases() const {
  // Rebuilt on every call into the shared vector, so a list still being walked must not outlive
  // another call, and raycast makes one.
  roots_.clear();
  for (Canvas* c : all_)
    if (c->isRootCanvas()) roots_.push_back(c);
  std::sort(roots_.begin(), roots_.end(), [](const Canvas* a, const Canvas* b) {
    bool aw = a->renderMode == RenderMode::WorldSpace, bw = b->renderMode == RenderMode::WorldSpace;
    if (aw != bw) return aw;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // Registration order settles ties, as std::sort alone would not keep equal canvases in a
    // steady order.
    return a->registrationOrder() < b->registrationOrder();
  });
  return roots_;
}

// ---------------------------------------------------------------------------------------
// [SECTION] Hit-testing

RaycastHit EventSystem::raycast(Vec2 pt) const {
  const auto& list = canvases();
  // Backwards through the drawing order, so the canvas drawn last is asked first.
  for (size_t i = list.size(); i-- > 0;) {
    Canvas* c = list[i];
    if (c->renderMode != RenderMode::ScreenSpaceOverlay || !c->isActiveAndEnabled()) continue;
    // The first graphic hit ends the search even when it has no handler, so a plain panel blocks
    // the widgets behind it.
    if (Graphic* g = hitNode(c->gameObject(), RootPlacement(*c), CanvasToScreen(*c), pt))
      return {g, handlerOf(*g)};
  }
  return {};
}

bool EventSystem::pointerOverUi() const {
  // A held press counts even after the pointer has slid off its widget.
  if (mouse_.pressed || virtual_.down) return true;
  // Hit-tested on demand: only a press asks, and most frames have none.
  if (!mouse_.overUiKnown) {
    mouse_.overUi = static_cast<bool>(raycast(mouse_.position));
    mouse_.overUiKnown = true;
  }
  return mouse_.overUi;
}

Selectable* EventSystem::held() const {
  if (Selectable* s = virtual_.pressed.get()) return s;
  return mouse_.pressed.get();
}

// ---------------------------------------------------------------------------------------
// [SECTION] Pointer delivery

void EventSystem::pointerDown(Pointer& p, Vec2 at) {
  // Set before the hit test: a press on empty space still counts as down, and its release then
  // finds no widget to tell.
  p.down = true;
  p.position = p.pressPosition = at;
  p.pressed.reset();
  RaycastHit hit = raycast(at);
  if (!hit.handler) return;
  if (!hit.handler->IsInteractable()) {
    if (hit.handler->isActiveAndEnabled()) hit.handler->OnRefusedPress({at, at, p.id});
    return;
  }
  p.pressed = hit.handler;
  // A count, not a flag, because the mouse, virtual and gamepad pointers can hold the same widget
  // at once. pointerUp takes it back.
  ++hit.handler->presses_;
  hit.handler->OnPointerDown({at, at, p.id});
}

void EventSystem::pointerMove(Pointer& p, Vec2 at) {
  bool moved = !(at == p.position);
  p.position = at;
  // Drags go to the widget that took the press, wherever the pointer is now.
  if (p.down && moved)
    if (Selectable* s = p.pressed.get()) s->OnDrag({at, p.pressPosition, p.id});
}

void EventSystem::pointerUp(Pointer& p, Vec2 at) {
  p.down = false;
  p.position = at;
  // The press is cleared before any callback runs, so code called from OnPointerUp no longer sees
  // it as held. The copied handle is kept to ask again afterwards whether the widget still exists.
  Handle<Selectable> pressed = p.pressed;
  p.pressed.reset();
  Selectable* s = pressed.get();
  if (!s) return;
  --s->presses_;
  PointerEvent e{at, p.pressPosition, p.id};
  s->OnPointerUp(e);
  if (!(s = pressed.get())) return;
  // Only a release over the same widget clicks. The hit test runs after OnPointerUp, so it sees
  // whatever that callback moved, hid or disabled.
  if (raycast(at).handler == s && s->IsInteractable()) {
    lastClicked_ = s;
    s->OnPointerClick(e);
  }
}

void EventSystem::earlyUpdate() {
  // Taken and cleared before the focus steps, so a claim made during one frame's updates counts at
  // the start of the next and then lapses.
  const bool claimed = claimed_;
  claimed_ = false;
  focus_.step(*this, claimed);
  Vec2 pos = Input::mousePosition();
  bool held = Input::GetMouseButton(0);
  bool wentDown = Input::GetMouseButtonDown(0), wentUp = Input::GetMouseButtonUp(0);
  // A press begun before the capture stays held, without drags, until the button comes up.
  if (Input::pointerCaptured()) {
    // Looking around with a captured pointer: it is not on the UI, and starts no presses.
    if (mouse_.down && !held) pointerUp(mouse_, pos);
    mouse_.overUi = false;
    mouse_.overUiKnown = true;
    return;
  }
  // Replays the edges of the frame in the order they must have happened.
  if (mouse_.down && (wentUp || !held)) {
    pointerUp(mouse_, pos);
    // Up and down in one frame is a release followed by a new press; if the button is not held at
    // the end, that press was released as well.
    if (wentDown) {
      pointerDown(mouse_, pos);
      if (!held) pointerUp(mouse_, pos);
    }
  } else if (!mouse_.down && wentDown) {
    pointerDown(mouse_, pos);
    // A tap shorter than a frame shows both edges at once and still gets its click. If the button
    // is held at the end, a second press has begun.
    if (wentUp) {
      pointerUp(mouse_, pos);
      if (held) pointerDown(mouse_, pos);
    }
  } else {
    pointerMove(mouse_, pos);
  }
  // Presses and movement may have changed what lies under the pointer, so the next pointerOverUi
  // tests afresh.
  mouse_.overUiKnown = false;
}

void EventSystem::sceneUnloaded() {
  // Presses are dropped without OnPointerUp. The mouse keeps its down flag, since the real button
  // may still be held; its later release then reaches no widget.
  mouse_.pressed.reset();
  virtual_.pressed.reset();
  virtual_.down = false;
  pad_.pressed.reset();
  pad_.down = false;
}

// ---------------------------------------------------------------------------------------
// [SECTION] Scripted play

Selectable* EventSystem::find(std::string_view name) {
  Selectable* fallback = nullptr;
  for (Selectable* s : Runtime::current().findObjectsOfType<Selectable>(true)) {
    if (s->gameObject().name() != name) continue;
    if (IsVisible(s->gameObject())) return s;
    // The first hidden match is kept, so that aim can warn that it is not visible instead of the
    // name seeming unknown.
    if (!fallback) fallback = s;
  }
  return fallback;
}

bool EventSystem::aim(Selectable& target, Vec2& at) const {
  const GameObject& go = target.gameObject();
  Canvas* root = RootCanvasOf(go);
  if (!IsVisible(go) || !root || root->renderMode != RenderMode::ScreenSpaceOverlay) {
    Log::Warning("Button '" + go.name() + "' is not visible on the screen.");
    return false;
  }
  auto q = ScreenQuad(go);
  // The mean of the four corners is the centre even when the widget is rotated.
  at = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
  return true;
}

void EventSystem::explainMiss(Selectable& target, Vec2 at) const {
  const std::string& name = target.gameObject().name();
  // Casts again at the same point to tell the cases apart: the target itself was hit, something
  // else was, or nothing.
  RaycastHit hit = raycast(at);
  if (hit.handler == &target)
    Log::Warning("Button '" + name + "' is not interactable.");
  else if (hit)
    Log::Warning("Button '" + name + "' is covered by '" + hit.graphic->gameObject().name() +
                 "' at " + describe(at) + ".");
  else
    Log::Warning("Button '" + name + "' takes no touches (no raycast target).");
}

bool EventSystem::press(Selectable& target) {
  Vec2 at;
  // Lets go of an earlier scripted press first, as the virtual pointer holds one widget at a time.
  if (virtual_.down) pointerUp(virtual_, virtual_.position);
  if (!aim(target, at)) return false;
  pointerDown(virtual_, at);
  // On a miss the pointer stays down, so a covering widget that took the touch remains held until
  // the next release or press.
  if (virtual_.pressed.get() == &target) return true;
  explainMiss(target, at);
  return false;
}

bool EventSystem::release(Selectable& target) {
  if (!virtual_.down || virtual_.pressed.get() != &target) {
    Log::Warning("Button '" + target.gameObject().name() + "' is not held.");
    if (virtual_.down) pointerUp(virtual_, virtual_.position);
    return false;
  }
  pointerUp(virtual_, virtual_.position);
  return true;
}

bool EventSystem::click(Selectable& target) {
  if (!press(target)) {
    // Finishes the touch on whatever took it, which may click the covering widget, just as a
    // player's tap would.
    if (virtual_.down) pointerUp(virtual_, virtual_.position);
    return false;
  }
  // Cleared first, so that afterwards it can only name a widget clicked by this release.
  lastClicked_.reset();
  pointerUp(virtual_, virtual_.position);
  return lastClicked_.get() == &target;
}

namespace {
Selectable* findOrWarn(std::string_view name) {
  Selectable* s = EventSystem::find(name);
  if (!s) Log::Warning("No button named '" + std::string(name) + "' is in the scene.");
  return s;
}
}  // namespace

bool EventSystem::click(std::string_view name) {
  Selectable* s = findOrWarn(name);
  return s && click(*s);
}
bool EventSystem::press(std::string_view name) {
  Selectable* s = findOrWarn(name);
  return s && press(*s);
}
bool EventSystem::release(std::string_view name) {
  Selectable* s = findOrWarn(name);
  return s && release(*s);
}

std::vector<std::string> EventSystem::pressableButtons() const {
  std::vector<std::string> out;
  for (Button* b : rt_.findObjectsOfType<Button>()) {
    if (!b->IsInteractable() || !IsVisible(b->gameObject())) continue;
    Canvas* root = RootCanvasOf(b->gameObject());
    if (!root || root->renderMode != RenderMode::ScreenSpaceOverlay) continue;
    auto q = ScreenQuad(b->gameObject());
    // The same hit test a press uses, so a button covered at its centre is left out.
    if (raycast((q[0] + q[1] + q[2] + q[3]) * 0.25f).handler == b) out.push_back(b->gameObject().name());
  }
  return out;
}

}  // namespace engine::ui
