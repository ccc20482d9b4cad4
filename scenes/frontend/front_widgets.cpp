// Front-end widget builders.
#include "scenes/frontend/front_widgets.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/unit_byte.h"

namespace scenes::frontend {

using namespace engine;

// Builds the front end's shared widgets on top of the common helpers, giving them rounded sprites
// painted at run time. RoundedFor is the base: it turns a size and radius into a registry name,
// registers a painter under that name once, and returns the shared sprite. Cards, buttons, bars
// and the slider's track call it with their own size, so widgets of equal size and radius share
// one picture. Colour comes from the image's tint, except in TintedRoundedFor, which paints it
// into the pixels.
ui::SpriteRef RoundedFor(Vec2 size, float radius) {
  // Half resolution is plenty for a flat shape with soft edges.
  int w = std::max(4, static_cast<int>(std::lround(size.x / 2))), h = std::max(4, static_cast<int>(std::lround(size.y / 2)));
  // The radius is halved along with the size so the corners keep their proportion. A 180x60 widget
  // with radius 18 gives a 90x30 sprite with radius 9. The lower limits keep tiny or zero sizes
  // from producing an empty picture.
  int r = std::max(1, static_cast<int>(std::lround(radius / 2)));
  std::string name = "frontend.rounded." + std::to_string(w) + "x" + std::to_string(h) + "r" + std::to_string(r);
  // The name holds every rounded input, so an existing entry is already the right shape and is not
  // registered again.
  if (!ui::Sprites::has(name))
    ui::Sprites::addProcedural(name, [name, w, h, r] { return ui::MakeRoundedRect(name, w, h, static_cast<float>(r)); });
  return ui::Sprites::get(name);
}

// Registers a second sprite named after the plain shape plus the colour, so each pair of shape and
// colour is registered once. The colour's alpha is neither in the name nor in the pixels;
// transparency comes from the shape alone.
ui::SpriteRef TintedRoundedFor(Vec2 size, float radius, Color color) {
  ui::SpriteRef shape = RoundedFor(size, radius);
  char tint[48];
  // Two hex digits per channel: kGreen (0.20, 0.68, 0.30) gives ".33ad4c".
  std::snprintf(tint, sizeof tint, ".%02x%02x%02x", static_cast<int>(color.r * 255), static_cast<int>(color.g * 255),
                static_cast<int>(color.b * 255));
  std::string name = shape->name + tint;
  if (!ui::Sprites::has(name))
    ui::Sprites::addProcedural(name, [name, shape, color] {
      return ui::Sprite::CreatePainted(name, shape->width, shape->height, [shape, color](ui::Sprite& s) {
        // The shape's alpha under the tint's colour, the colour's bytes worked out once.
        const std::uint8_t r = UnitToByte(color.r), g = UnitToByte(color.g), b = UnitToByte(color.b);
        const std::vector<std::uint8_t>& from = shape->pixels();
        std::vector<std::uint8_t>& to = s.pixels();
        // Four bytes per pixel. Both buffers are indexed with the same i, which holds because the
        // new sprite is created with the shape's width and height.
        for (std::size_t i = 0; i < to.size(); i += 4) {
          to[i] = r, to[i + 1] = g, to[i + 2] = b;
          to[i + 3] = UnitToByte(from[i + 3] / 255.0f);
        }
      });
    });
  return ui::Sprites::get(name);
}

// Relies on panel() having put an Image on the object. With a null sprite that image is left as it
// is and shows only the tint.
ui::Image* FullScreenImage(const std::string& name, Transform& parent, ui::SpriteRef sprite, Color tint) {
  GameObject* go = panel(name, parent, tint);
  auto* img = go->GetComponent<ui::Image>();
  if (sprite) img->sprite = std::move(sprite);
  return img;
}

// The returned object carries the edge colour, and the face is a centred child 8 units smaller
// each way, which leaves a 4-unit rim. The face's radius is 24 against 28 so both curves stay
// parallel. Anything the caller adds comes after the face and so lies on top of it.
GameObject* Card(const std::string& name, Transform& parent, Place at, Color face, Color edge) {
  GameObject* go = widget(name, parent, at);
  auto* img = go->AddComponent<ui::Image>();
  img->sprite = RoundedFor(at.size, 28);
  img->color = edge;
  // The face sits inside the edge, as the card's first child.
  auto* inner = image(name + "Face", go->transform(), {{0.5f, 0.5f}, {at.size.x - 8, at.size.y - 8}, {}}, face);
  inner->sprite = RoundedFor({at.size.x - 8, at.size.y - 8}, 24);
  inner->raycastTarget = false;
  return go;
}

GameObject* ModalPanel(const std::string& name, Transform& parent) {
  GameObject* go = panel(name, parent, palette::kDim);
  return go;
}

// Swaps the button's sprite for one with corners of 30% of the height, at most 22: a 60-high
// button gets 18, a 104-high one gets 22. Sprites meant to replace it later need the same radius.
ui::Button* MenuButton(const std::string& name, Transform& parent, Place at, Color face, std::string_view label,
                       Component* target, std::string_view method, int fontSize) {
  ui::Button* b = button(name, parent, at, face, label, target, method, fontSize);
  b->GetComponent<ui::Image>()->sprite = RoundedFor(at.size, std::min(at.size.y * 0.3f, 22.0f));
  return b;
}

void OnClick(ui::Button* button, std::function<void()> fn) { button->onClick.AddListener(std::move(fn)); }

// The dark back is the parent and the returned fill is its child, inset by 4 units on each side.
// Half the height as radius gives round ends. Progress is shown through fillAmount, which starts
// at 0, so the fill's size never has to change.
ui::Image* FillBar(const std::string& name, Transform& parent, Place at) {
  ui::Image* back = image(name + "Back", parent, at, palette::kBarBack);
  back->sprite = RoundedFor(at.size, at.size.y * 0.5f);
  back->raycastTarget = false;
  Vec2 inner{at.size.x - 8, at.size.y - 8};
  ui::Image* fill = image(name, back->transform(), {{0.5f, 0.5f}, inner, {}}, palette::kBarFill);
  fill->sprite = RoundedFor(inner, inner.y * 0.5f);
  fill->type = ui::ImageType::Filled;
  fill->fillMethod = ui::FillMethod::Horizontal;
  fill->fillOrigin = ui::OriginLeft;
  fill->fillAmount = 0;
  fill->raycastTarget = false;
  return fill;
}

// The track, the Slider and the touch area sit on one object; the fill and handle are children
// with raycasts off, so touches reach the track. Only the range is set here, not a starting value.
ui::Slider* MenuSlider(const std::string& name, Transform& parent, Place at, float min, float max) {
  GameObject* go = widget(name, parent, at);
  auto* track = go->AddComponent<ui::Image>();
  track->sprite = RoundedFor(at.size, at.size.y * 0.5f);
  track->color = palette::kBarBack;
  auto* s = go->AddComponent<ui::Slider>();
  s->minValue = min;
  s->maxValue = max;

  GameObject* fill = GameObject::Create(name + "Fill");
  fill->transform().SetParent(&go->transform(), false);
  auto* fillRect = fill->AddComponent<ui::RectTransform>();
  // Zero width at the left end but the full height of the track, less 10 units.
  fillRect->anchorMin = {0, 0};
  fillRect->anchorMax = {0, 1};
  fillRect->pivot = {0, 0.5f};
  fillRect->sizeDelta = {0, -10};
  auto* fillImg = fill->AddComponent<ui::Image>();
  fillImg->sprite = ui::Sprites::get("white");
  fillImg->color = palette::kBarFill;
  fillImg->raycastTarget = false;
  s->fillRect = fillRect;

  GameObject* handle = GameObject::Create(name + "Handle");
  handle->transform().SetParent(&go->transform(), false);
  auto* handleRect = handle->AddComponent<ui::RectTransform>();
  handleRect->anchorMin = {0, 0.5f};
  handleRect->anchorMax = {0, 0.5f};
  // The handle is 14 units larger than the track's height: a 22-high track gets a 36-unit circle.
  handleRect->sizeDelta = {at.size.y + 14, at.size.y + 14};
  auto* handleImg = handle->AddComponent<ui::Image>();
  handleImg->sprite = ui::Sprites::get("circle");
  handleImg->color = Color::white();
  handleImg->raycastTarget = false;
  s->handleRect = handleRect;
  return s;
}

}  // namespace scenes::frontend
