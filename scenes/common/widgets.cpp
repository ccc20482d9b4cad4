// The HUD-building helpers.
#include "scenes/common/widgets.h"

namespace scenes {

using namespace engine;

// Builds HUD objects out of engine components and returns the part a caller will want to adjust
// further. The text and image helpers both start from widget, which creates, parents and places
// the object, and button goes through image for its face. The panel helper makes its own object
// because it stretches over the parent instead of being placed. Parents come in by reference, so
// they must exist first.
ui::Canvas* canvas(const std::string& name, int sortingOrder) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<ui::RectTransform>();
  auto* c = go->AddComponent<ui::Canvas>();
  c->sortingOrder = sortingOrder;
  auto* scaler = go->AddComponent<ui::CanvasScaler>();
  scaler->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = kReferenceResolution;
  // At 0.5 width and height weigh equally; on a 1920x1080 screen both are 1.5 times the reference,
  // so the HUD grows by 1.5.
  scaler->matchWidthOrHeight = 0.5f;
  return c;
}

GameObject* widget(const std::string& name, Transform& parent, Place at) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetParent(&parent, false);
  go->AddComponent<ui::RectTransform>()->place(at.anchor, at.size, at.offset);
  return go;
}

GameObject* panel(const std::string& name, Transform& parent, Color fill) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetParent(&parent, false);
  go->AddComponent<ui::RectTransform>()->stretch();
  auto* img = go->AddComponent<ui::Image>();
  img->sprite = ui::Sprites::get("white");
  img->color = fill;
  return go;
}

ui::Text* text(const std::string& name, Transform& parent, Place at, std::string_view content, TextStyle style) {
  auto* t = widget(name, parent, at)->AddComponent<ui::Text>();
  t->text = std::string(content);
  t->fontSize = style.fontSize;
  t->color = style.color;
  t->alignment = style.alignment;
  t->bold = style.bold;
  // Keeps a label from taking the clicks meant for the button beneath it.
  t->raycastTarget = false;
  return t;
}

ui::Image* image(const std::string& name, Transform& parent, Place at, Color color, std::string_view sprite) {
  auto* img = widget(name, parent, at)->AddComponent<ui::Image>();
  img->sprite = ui::Sprites::get(sprite);
  img->color = color;
  return img;
}

ui::Button* button(const std::string& name, Transform& parent, Place at, Color face, std::string_view label,
                   Component* target, std::string_view method, int fontSize) {
  ui::Image* img = image(name, parent, at, face);
  auto* b = img->gameObject().AddComponent<ui::Button>();
  // With a null target no listener is added and the method name is ignored.
  if (target) b->onClick.AddListener(target, method);
  if (!label.empty())
    text(name + "Label", img->transform(), {{0.5f, 0.5f}, at.size, {}}, label,
         {.fontSize = fontSize, .color = Color::white(), .bold = true});
  return b;
}

}  // namespace scenes
