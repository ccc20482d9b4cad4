// How a surface looks: a base colour, an optional texture with offset and scale, named colour
// properties (emission, sky colours), and whether light and depth ordering apply. Materials
// are shared by pointer: changing one changes every renderer that holds it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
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

// A second look painted over the main one where a mask says so, for surfaces a player
// cleans or paints by hand. The mask is laid over a box around the surface in `space`'s
// local frame: each face of the box has its own rectangle of the mask, and a point of the
// surface reads the rectangle of the face its normal points to most, at its position
// across that face. Red in the mask runs from the main look (0) to the painted one (1).
struct PaintLayer {
  enum Face { PosX, NegX, PosY, NegY, PosZ, NegZ, kFaceCount };
  // The two box axes a face spreads over, as (across, up) in the mask rectangle.
  static constexpr int kFaceAxes[kFaceCount][2] = {{2, 1}, {2, 1}, {0, 2}, {0, 2}, {0, 1}, {0, 1}};
  struct Rect {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in 0..1; empty when u1 <= u0
    bool empty() const { return u1 <= u0 || v1 <= v0; }
  };

  std::shared_ptr<Texture> texture;  // the painted look, on the mesh's own uvs; null: tint only
  Color tint = Color::white();
  Color channels = Color::white();  // 1 where the painted look replaces the main one
  std::shared_ptr<Texture> mask;
  Handle<Transform> space;
  Vec3 boxMin{-0.5f, -0.5f, -0.5f}, boxMax{0.5f, 0.5f, 0.5f};
  Rect faces[kFaceCount];
};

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
  // Null: the main look alone. Shared by clone(), like the textures.
  std::shared_ptr<PaintLayer> paintLayer;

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
  // Glows only while the lamps are on (lit windows, signs and headlights at night).
  bool glowsWithLamps = false;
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
