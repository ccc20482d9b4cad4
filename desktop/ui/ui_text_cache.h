// Laid-out texts kept from frame to frame: a HUD line is measured again only when its
// words, style, box or scale change, so an idle frame does no layout work.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace desktop {

class UiTextCache {
 public:
  const engine::ui::TextLayout& layout(const engine::ui::Text& t, float boxWidth, float boxHeight,
                                       float pixelScale, const engine::ui::TextMeasure& measure);
  void collect();  // forgets texts that were destroyed

 private:
  struct Entry {
    std::shared_ptr<engine::LifeToken> life;
    std::string text;
    engine::ui::TextStyle base;
    engine::ui::TextAnchor alignment{};
    bool richText = true, wrap = true;
    float lineSpacing = 1, width = 0, height = 0, scale = 0;
    engine::ui::TextLayout layout;
  };
  std::unordered_map<const engine::ui::Text*, Entry> entries_;
};

}  // namespace desktop
