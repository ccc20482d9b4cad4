// Material properties by name.
#include "engine/render/material.h"

namespace engine {

// Keeps a material's colours and textures by name in two short lists searched from the front,
// while "_Color" and "_MainTex" go straight to public fields. Setters overwrite a matching entry
// or append one; getters append nothing and return a default for a name never set. One slot holds
// a texture with its offset and scale, so the three can be set in any order.
Material::Material(std::string n, Color c) : name(std::move(n)), color(c) {}

std::shared_ptr<Material> Material::Create(std::string n, Color c) {
  return std::make_shared<Material>(std::move(n), c);
}

std::shared_ptr<Material> Material::Sky(std::string n, Color top, Color horizon, Color bottom) {
  // The horizon colour doubles as the base colour, so reading "_Color" from a sky gives the
  // horizon.
  auto m = Create(std::move(n), horizon);
  m->unlit = true;
  m->SetColor(kSkyTopProperty, top);
  m->SetColor(kSkyHorizonProperty, horizon);
  m->SetColor(kSkyBottomProperty, bottom);
  return m;
}

void Material::SetColor(std::string_view property, Color c) {
  if (property == kColorProperty) {
    color = c;
    return;
  }
  for (auto& [n, v] : colors_)
    if (n == property) {
      v = c;
      return;
    }
  // Reached only when the loop found no match, so a name occurs once in the list.
  colors_.emplace_back(std::string(property), c);
}

Color Material::GetColor(std::string_view property) const {
  if (property == kColorProperty) return color;
  for (auto& [n, v] : colors_)
    if (n == property) return v;
  return Color::clear();
}

bool Material::HasProperty(std::string_view property) const {
  // True even while mainTexture is null, since both names are fields and not list entries.
  if (property == kColorProperty || property == kMainTexProperty) return true;
  for (auto& [n, v] : colors_)
    if (n == property) return true;
  return findTex(property) != nullptr;
}

Material::TexSlot* Material::findTex(std::string_view property) {
  for (auto& t : textures_)
    if (t.name == property) return &t;
  return nullptr;
}

const Material::TexSlot* Material::findTex(std::string_view property) const {
  for (auto& t : textures_)
    if (t.name == property) return &t;
  return nullptr;
}

Material::TexSlot& Material::texSlot(std::string_view property) {
  if (TexSlot* t = findTex(property)) return *t;
  // Setting just an offset or scale also lands here: the slot then has a null texture, yet
  // HasProperty answers true. Appending may move the slots, so the returned reference lasts only
  // until the next new name.
  textures_.push_back(TexSlot{std::string(property), nullptr, {0, 0}, {1, 1}});
  return textures_.back();
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  if (property == kMainTexProperty) {
    mainTexture = std::move(texture);
    return;
  }
  texSlot(property).texture = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
  if (property == kMainTexProperty) return mainTexture;
  const TexSlot* t = findTex(property);
  return t ? t->texture : nullptr;
}

void Material::SetTextureOffset(std::string_view property, Vec2 offset) {
  if (property == kMainTexProperty) {
    mainTextureOffset = offset;
    return;
  }
  texSlot(property).offset = offset;
}

Vec2 Material::GetTextureOffset(std::string_view property) const {
  if (property == kMainTexProperty) return mainTextureOffset;
  const TexSlot* t = findTex(property);
  return t ? t->offset : Vec2{0, 0};
}

void Material::SetTextureScale(std::string_view property, Vec2 s) {
  if (property == kMainTexProperty) {
    mainTextureScale = s;
    return;
  }
  texSlot(property).scale = s;
}

Vec2 Material::GetTextureScale(std::string_view property) const {
  if (property == kMainTexProperty) return mainTextureScale;
  const TexSlot* t = findTex(property);
  return t ? t->scale : Vec2{1, 1};
}

// Strength scales red, green and blue but not alpha: (0.8, 0.4, 0, 1) at strength 0.5 gives (0.4,
// 0.2, 0, 1).
Color Material::emission() const {
  for (auto& [n, v] : colors_)
    if (n == kEmissionColorProperty) return {v.r * emissionStrength, v.g * emissionStrength, v.b * emissionStrength, v.a};
  return Color::black();
}

std::shared_ptr<Material> Material::clone() const { return std::make_shared<Material>(*this); }

}  // namespace engine
