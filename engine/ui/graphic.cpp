// Text runs and the graphics' method tables.
#include "engine/ui/graphic.h"

namespace engine::ui {

GS_NO_METHODS(Text)
GS_NO_METHODS(Image)
GS_NO_METHODS(RawImage)

std::vector<TextRun> Text::runs() const {
  if (richText) return ParseRichText(text, baseStyle());
  if (text.empty()) return {};
  return {TextRun{text, baseStyle()}};
}

std::string Text::plainText() const { return richText ? StripRichText(text) : text; }

}  // namespace engine::ui
