// Widgets that draw: the shared base, text, images and raw images.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/geometry.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

// Disabled graphics are neither drawn nor hit. A graphic with raycastTarget takes the
// pointer even when fully transparent (an invisible touch area).
class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
};

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
  GS_COMPONENT(Text)
 public:
  std::string text;
  int fontSize = 14;  // in canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;
  bool richText = true;
  bool wrap = true;  // break lines at spaces to fit the width; otherwise only at '\n'
  float lineSpacing = 1;

  TextStyle baseStyle() const { return {color, bold, static_cast<float>(fontSize)}; }
  std::vector<TextRun> runs() const;
  // What a player reads: the text without its tags.
  std::string plainText() const;
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// fillOrigin values per method.
enum FillOrigin : int {
  OriginLeft = 0, OriginRight = 1,   // Horizontal
  OriginBottom = 0, OriginTop = 1,   // Vertical
  Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3,
};

class Image : public Graphic {
  GS_COMPONENT(Image)
 public:
  SpriteRef sprite;
  SpriteRef overrideSprite;  // shown instead of sprite while set
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1;  // 0..1; values outside are taken as the nearest end
  bool preserveAspect = false;

  const SpriteRef& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
};

// A picture that is not a sprite: a pixel buffer that may change every frame (a video's
// output), or a texture a backend owns (nativeTexture, e.g. a render target).
class RawImage : public Graphic {
  GS_COMPONENT(RawImage)
 public:
  SpriteRef texture;
  std::uintptr_t nativeTexture = 0;
  Rect uvRect{0, 0, 1, 1};  // part of the texture shown (u, v from the top-left)
};

}  // namespace engine::ui
