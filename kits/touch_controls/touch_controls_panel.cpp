// The touch-controls panel and its default layout.
#include "kits/touch_controls/touch_controls_panel.h"

#include "engine/core/runtime.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace kits {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

// Shows and hides the touch controls by switching the panel's own object, and builds their default
// widget tree: a root holding a full-size look area and a joystick base, with the knob inside the
// base. Build also stores the handles that link panel to look area and joystick, and joystick to
// knob.
GS_METHODS(TouchControlsPanel, {"Show", &TouchControlsPanel::Show}, {"Hide", &TouchControlsPanel::Hide})

void TouchControlsPanel::Show() { gameObject().SetActive(true); }
void TouchControlsPanel::Hide() { gameObject().SetActive(false); }

namespace {
GameObject* widget(const std::string& name, engine::Transform& parent) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetParent(&parent, false);
  go->AddComponent<ui::RectTransform>();
  return go;
}
}  // namespace

TouchControlsPanel* TouchControlsPanel::Build(engine::Transform& parent, std::string name) {
  engine::Runtime::BuildScope scope(engine::Runtime::current());
  GameObject* root = widget(name, parent);
  root->GetComponent<ui::RectTransform>()->stretch();
  auto* panel = root->AddComponent<TouchControlsPanel>();

  // Made before the joystick because later siblings lie on top: presses on the base reach the
  // stick, and those elsewhere reach this area.
  GameObject* look = widget("LookArea", root->transform());
  look->GetComponent<ui::RectTransform>()->stretch();
  auto* lookSurface = look->AddComponent<ui::Image>();
  lookSurface->sprite = ui::Sprites::get("white");
  lookSurface->color = Color::clear();  // invisible, still takes the touch
  panel->lookArea = look->AddComponent<TouchLookArea>();

  GameObject* base = widget("Joystick", root->transform());
  base->GetComponent<ui::RectTransform>()->place({0, 0}, {220, 220}, {60, 60});
  auto* baseImage = base->AddComponent<ui::Image>();
  baseImage->sprite = ui::Sprites::get("circle");
  baseImage->color = Color(1, 1, 1, 0.25f);
  auto* stick = base->AddComponent<TouchJoystick>();

  GameObject* knob = widget("Knob", base->transform());
  auto* knobRect = knob->GetComponent<ui::RectTransform>();
  knobRect->place({0.5f, 0.5f}, {96, 96});
  auto* knobImage = knob->AddComponent<ui::Image>();
  knobImage->sprite = ui::Sprites::get("circle");
  knobImage->color = Color(1, 1, 1, 0.6f);
  // The knob lies over the base and would otherwise take the presses meant for it.
  knobImage->raycastTarget = false;
  stick->knob = knobRect;
  // The base's rim is 110 from its centre; at 80 the knob, 48 in radius, reaches 128 and so
  // overhangs by 18.
  stick->range = 80;
  panel->joystick = stick;
  return panel;
}

}  // namespace kits
