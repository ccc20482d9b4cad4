// How a surface looks: a base colour, an optional texture with offset and scale, named colour
// properties (emission, sky colours), and whether light and depth ordering apply. Materials
// are shared by pointer: changing one changes every renderer that holds it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

// Property names the renderer reads.
inline constexpr std::string_view kColorProperty = "_Color";
inline constexpr std::string_view kMainTexProperty = "_MainTex";
inline constexpr std::string_view kEmissionColorProperty = "_EmissionColor";
// A sky material's gradient, top of the dome to below the horizon.
inline constexpr std::string_view kSkyTopProperty = "_SkyTop";
inline constexpr std::string_view kSkyHorizonProperty = "_SkyHorizon";
inline constexpr std::string_view kSkyBottomProperty = "_SkyBottom";

class Material {
 public:
  explicit Material(std::string name = "Material", Color color = Color::white());
  static std::shared_ptr<Material> Create(std::string name, Color color = Color::white());
  // A sky material for RenderSettings::setSkybox.
  static std::shared_ptr<Material> Sky(std::string name, Color top, Color horizon, Color bottom);

  std::string name;
  Color color = Color::white();  // "_Color"
  std::shared_ptr<Texture> mainTexture;  // "_MainTex"
  Vec2 mainTextureOffset{0, 0};
  Vec2 mainTextureScale{1, 1};
  bool unlit = false;        // colour and texture only, no light
  bool transparent = false;  // alpha-blended, drawn after opaque surfaces, far to near
  bool doubleSided = false;  // back faces drawn too (planes and quads seen from below)

  // Named colours. "_Color" is `color`; other names are kept as set. A name never set
  // reads as clear (0, 0, 0, 0).
  void SetColor(std::string_view property, Color c);
  Color GetColor(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

  // Named textures and their offsets; "_MainTex" is mainTexture / mainTextureOffset.
  void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> GetTexture(std::string_view property) const;
  void SetTextureOffset(std::string_view property, Vec2 offset);
  Vec2 GetTextureOffset(std::string_view property) const;
  void SetTextureScale(std::string_view property, Vec2 scale);
  Vec2 GetTextureScale(std::string_view property) const;

  // How strongly the emission colour glows: a surface that takes its emission from its own
  // colour (a painted wall) glows a little instead of doubling its brightness.
  float emissionStrength = 1;
  // The glow drawn: "_EmissionColor" (black when never set) times emissionStrength.
  Color emission() const;

  // A separate copy (the same texture objects), for a renderer that must not change others.
  std::shared_ptr<Material> clone() const;

 private:
  struct TexSlot {
    std::string name;
    std::shared_ptr<Texture> texture;
    Vec2 offset{0, 0};
    Vec2 scale{1, 1};
  };
  TexSlot* findTex(std::string_view property);
  const TexSlot* findTex(std::string_view property) const;
  TexSlot& texSlot(std::string_view property);

  std::vector<std::pair<std::string, Color>> colors_;
  std::vector<TexSlot> textures_;
};

}  // namespace engine
