// The pointer on the UI: each frame, before any Update, it reads the mouse of
// engine::Input and finds the top-most widget under it (later siblings over earlier ones,
// higher canvas sortingOrder over lower); scripted play drives a second, virtual pointer
// through the same path. World-space canvases (bubbles over cars) take no pointer. It
// also keeps the list of canvases that drawing walks, and the gamepad's focus on the menus.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/gamepad_focus.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

struct RaycastHit {
  Graphic* graphic = nullptr;     // the top-most graphic under the point
  Selectable* handler = nullptr;  // the first Selectable from it upwards, if any
  explicit operator bool() const { return graphic != nullptr; }
};

class EventSystem : public System {
 public:
  explicit EventSystem(Runtime& rt);
  // The current runtime's, made on first use.
  static EventSystem& get();

  void earlyUpdate() override;
  void sceneUnloaded() override;

  // The pointer rests on a widget that takes it, or is holding one down: the game's own
  // look and walk controls ignore it then.
  bool pointerOverUi() const;

  RaycastHit raycast(Vec2 screenPoint) const;

  // Scripted play: the virtual pointer goes to the centre of the named Selectable (the
  // visible one whose object has that name) and presses, releases or both. Whatever is
  // on top there gets the touch, as it would for a player; the result says whether the
  // named one did, and a warning tells why not.
  bool click(std::string_view name);
  bool press(std::string_view name);
  bool release(std::string_view name);
  bool click(Selectable& target);
  bool press(Selectable& target);
  bool release(Selectable& target);
  // The Selectable a scripted or real pointer holds down, or null.
  Selectable* held() const;

  // A Selectable by its object's name, visible ones first; null if none.
  static Selectable* find(std::string_view name);
  // Names of the buttons a player could press now: visible, interactable, on top at
  // their centre; in creation order.
  std::vector<std::string> pressableButtons() const;

  // The game's own controls take the gamepad this frame (walking, looking, the action):
  // the menus' focus stays off it until a frame passes without this call.
  void claimGamepad() { claimed_ = true; }
  // The widget the gamepad's focus is on while it shows (drawn with a frame), else null.
  Selectable* gamepadFocus() const { return focus_.focused(); }

  // Root canvases, in drawing order (world-space ones first, then overlays by
  // sortingOrder, then by creation).
  const std::vector<Canvas*>& canvases() const;
  std::uint64_t addCanvas(Canvas* c);
  void removeCanvas(Canvas* c);

 private:
  struct Pointer {
    int id = 0;
    bool down = false;
    Vec2 position;
    Vec2 pressPosition;
    Handle<Selectable> pressed;
    // Whether the pointer is over the UI, found on first asking after it may have changed.
    mutable bool overUi = false;
    mutable bool overUiKnown = false;
  };
  void pointerDown(Pointer& p, Vec2 at);
  void pointerMove(Pointer& p, Vec2 at);
  void pointerUp(Pointer& p, Vec2 at);
  bool aim(Selectable& target, Vec2& at) const;
  void explainMiss(Selectable& target, Vec2 at) const;

  friend class GamepadFocus;
  Runtime& rt_;
  Pointer mouse_;
  Pointer virtual_;
  Pointer pad_;  // the gamepad's presses, at the centre of the widget in focus
  GamepadFocus focus_;
  bool claimed_ = false;
  Handle<Selectable> lastClicked_;
  std::vector<Canvas*> all_;
  mutable std::vector<Canvas*> roots_;  // reused, so a frame's walk allocates nothing
  std::uint64_t nextOrder_ = 1;
};

}  // namespace engine::ui
