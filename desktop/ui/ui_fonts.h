// The HUD's fonts: DejaVu Sans and Sans Bold baked at a few sizes; text is drawn from the
// nearest baked size at or above the size on screen, scaled down.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/text_layout.h"

struct ImFont;
struct ImFontAtlas;

namespace desktop {

class UiFonts : public engine::ui::TextMeasure {
 public:
  // Adds the fonts to the atlas before it is built. False when the files are missing; the
  // built-in font stands in then.
  bool load(ImFontAtlas& atlas);
  bool trueType() const { return trueType_; }

  ImFont* pick(float pixels, bool bold) const;
  // Screen pixels per text unit for the next measurements, so that measuring and drawing
  // use the same baked size.
  void setPixelScale(float s) { pixelScale_ = s > 0 ? s : 1; }

  float width(std::string_view text, float size, bool bold) const override;
  float ascent(float size, bool bold) const override;
  float lineHeight(float size, bool bold) const override;

 private:
  std::vector<std::pair<float, ImFont*>> regular_, bold_;
  bool trueType_ = false;
  float pixelScale_ = 1;
};

}  // namespace desktop
