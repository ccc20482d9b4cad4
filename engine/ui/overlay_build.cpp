// Widgets of the overlays that platform layers draw above the game.
#include "engine/ui/overlay_build.h"

namespace engine::ui::overlay {

GameObject* rootCanvas(const std::string& name, int sortingOrder) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<ui::RectTransform>();
  go->AddComponent<ui::Canvas>()->sortingOrder = sortingOrder;
  auto* scaler = go->AddComponent<ui::CanvasScaler>();
  scaler->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 720};
  scaler->matchWidthOrHeight = 0.5f;
  DontDestroyOnLoad(go);
  return go;
}

GameObject* rect(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 offset) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetParent(&parent, false);
  // The object is parented first, so the position place() writes is already relative to this
  // parent.
  go->AddComponent<ui::RectTransform>()->place(anchor, size, offset);
  return go;
}

// Made once per size, so a corner stays round at any size instead of a stretched one.
ui::SpriteRef roundedFor(Vec2 size, float radius) {
  int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  // The name is the cache key, with fractions cut off: 300x64 at radius 32 gives
  // "overlay-rounded-300x64-32". Boxes whose numbers agree after the cut share the sprite made
  // first.
  std::string name =
      "overlay-rounded-" + std::to_string(w) + "x" + std::to_string(h) + "-" + std::to_string(static_cast<int>(radius));
  if (ui::SpriteRef s = ui::Sprites::find(name)) return s;
  ui::SpriteRef s = ui::MakeRoundedRect(name, w, h, radius);
  // Registering the sprite is what lets the next call with the same key find it instead of drawing
  // it again.
  ui::Sprites::add(s);
  return s;
}

ui::Image* fill(const std::string& name, Transform& parent, Color colour) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetParent(&parent, false);
  // Stretching ties the image to its parent's rectangle, so it follows the parent's size and needs
  // none of its own.
  go->AddComponent<ui::RectTransform>()->stretch();
  auto* img = go->AddComponent<ui::Image>();
  img->sprite = ui::Sprites::get("white");
  img->color = colour;
  return img;
}

ui::Image* box(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 offset, Color colour,
               float radius) {
  auto* img = rect(name, parent, anchor, size, offset)->AddComponent<ui::Image>();
  // Only rounded boxes need a sprite made for their size; square ones share the "white" one and
  // take their look from the colour.
  img->sprite = radius > 0 ? roundedFor(size, radius) : ui::Sprites::get("white");
  img->color = colour;
  return img;
}

ui::Text* label(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 offset, std::string_view text,
                int fontSize, Color colour, bool bold) {
  auto* t = rect(name, parent, anchor, size, offset)->AddComponent<ui::Text>();
  t->text = std::string(text);
  t->fontSize = fontSize;
  t->color = colour;
  t->alignment = ui::TextAnchor::MiddleCenter;
  t->bold = bold;
  // The text must not take the pointer: on a button it lies over the face, and would otherwise be
  // hit in its place.
  t->raycastTarget = false;
  return t;
}

ui::Button* button(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 offset, Color face,
                   std::string_view text, int fontSize, ui::Text** labelOut) {
  // A radius of half the height turns the ends into half circles: a 300x64 button gets corners of
  // 32.
  ui::Image* img = box(name, parent, anchor, size, offset, face, size.y / 2);
  // The Button sits on the same object as its face image, whose raycastTarget stays on, so the
  // face is what the pointer hits.
  auto* b = img->gameObject().AddComponent<ui::Button>();
  ui::Text* t = label(name + "Label", img->transform(), {0.5f, 0.5f}, size, {}, text, fontSize);
  // The label is handed out only on request, for callers that change its text later; null is
  // allowed.
  if (labelOut) *labelOut = t;
  return b;
}

}  // namespace engine::ui::overlay
