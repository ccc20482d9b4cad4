// Font loading and measuring with ImGui's font atlas.
#include "desktop/ui/ui_fonts.h"

#include <imgui.h>

#include <cfloat>
#include <filesystem>

#include "engine/core/log.h"

namespace desktop {
namespace {

// Bakes two weights of one typeface at fixed sizes and answers the layout code's measuring
// questions from them. load() fills both lists, and pick() chooses from them for measuring and
// drawing alike, which keeps the two in agreement.
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Must stay ascending: pick() takes the first size that is large enough.
constexpr float kSizes[] = {16, 24, 36, 54, 80};

// Latin-1 and the punctuation and currency signs a HUD line may use.
const ImWchar kRanges[] = {0x0020, 0x00FF, 0x2013, 0x2014, 0x2018, 0x201D, 0x2022, 0x2022,
                           0x2026, 0x2026, 0x20AC, 0x20AC, 0x20B9, 0x20B9, 0};

}  // namespace

bool UiFonts::load(ImFontAtlas& atlas) {
  regular_.clear();
  bold_.clear();
  trueType_ = std::filesystem::exists(kRegular) && std::filesystem::exists(kBold);
  if (!trueType_) {
    engine::Log::Error(std::string("UI fonts not found (") + kRegular +
                       "); install fonts-dejavu-core. Using the built-in font.");
    ImFont* f = atlas.AddFontDefault();
    // One entry in each list keeps pick() from reading the back of an empty vector.
    regular_.push_back({f->FontSize, f});
    bold_.push_back({f->FontSize, f});
    return false;
  }
  for (float size : kSizes) {
    ImFontConfig cfg;
    // Small sizes keep sub-pixel detail; large glyphs do not need it and would bloat the atlas.
    cfg.OversampleH = size <= 24 ? 2 : 1;
    cfg.OversampleV = 1;
    // ImGui keeps the pointer to kRanges until the atlas is built, so the array has to be static.
    regular_.push_back({size, atlas.AddFontFromFileTTF(kRegular, size, &cfg, kRanges)});
    bold_.push_back({size, atlas.AddFontFromFileTTF(kBold, size, &cfg, kRanges)});
  }
  return true;
}

// Needs load() first. A request for 20 pixels gets the 24 font; one for 100 gets the 80 font,
// enlarged.
ImFont* UiFonts::pick(float pixels, bool bold) const {
  const auto& set = bold ? bold_ : regular_;
  for (const auto& [size, font] : set)
    if (size >= pixels) return font;
  return set.back().second;
}

float UiFonts::width(std::string_view text, float size, bool bold) const {
  // The scale affects just the choice of font; the result stays in text units. Size 18 at scale 2
  // measures with the 36 font, scaled back to 18.
  ImFont* f = pick(size * pixelScale_, bold);
  return f->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size()).x;
}

float UiFonts::ascent(float size, bool bold) const {
  ImFont* f = pick(size * pixelScale_, bold);
  return f->Ascent * size / f->FontSize;
}

float UiFonts::lineHeight(float size, bool) const { return size; }

}  // namespace desktop
