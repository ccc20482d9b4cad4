// Rich text: <color=NAME|#RRGGBB|#RRGGBBAA>, <b> and <size=N>, nested, each with its
// closing tag. A tag that is unknown, malformed or left unmatched is shown as written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine::ui {

struct TextStyle {
  Color color = Color::white();
  bool bold = false;
  float size = 14;
  bool operator==(const TextStyle&) const = default;
};

struct TextRun {
  std::string text;
  TextStyle style;
  bool operator==(const TextRun&) const = default;
};

// Adjacent text of one style comes out as one run; no run is empty.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base);
// The text with its valid tags taken out (what a player reads).
std::string StripRichText(std::string_view text);

// "red", "yellow", ... (case ignored), "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseColor(std::string_view value);

}  // namespace engine::ui
