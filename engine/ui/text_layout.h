// Lines of rich text laid out in a text's rectangle: wrapping at spaces, line breaks,
// alignment. Measuring is the backend's (fonts live there), so it is passed in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

namespace engine::ui {

class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // Advance of `text` (UTF-8, no line breaks) at `size` units.
  virtual float width(std::string_view text, float size, bool bold) const = 0;
  // Height above the baseline, for lining up runs of different sizes.
  virtual float ascent(float size, bool bold) const = 0;
  // Distance between baselines for one line at `size`.
  virtual float lineHeight(float size, bool bold) const = 0;
};

// A piece of one run on one line. x, y: its top-left, from the rectangle's top-left, in
// the text's units, y down.
struct PlacedText {
  std::string text;
  TextStyle style;
  float x = 0, y = 0;
  float width = 0;
  float ascent = 0;
};

struct TextLayout {
  std::vector<PlacedText> pieces;
  int lines = 0;
  float width = 0, height = 0;  // of the laid-out block
};

TextLayout LayoutText(const std::vector<TextRun>& runs, float boxWidth, float boxHeight,
                      TextAnchor alignment, bool wrap, float lineSpacing, const TextMeasure& measure);
TextLayout LayoutText(const Text& text, float boxWidth, float boxHeight, const TextMeasure& measure);

}  // namespace engine::ui
