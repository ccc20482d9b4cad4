// Text layout cache keyed by the component, checked against everything the layout reads.
#include "desktop/ui/ui_text_cache.h"

namespace desktop {

// Returns the stored layout of a text while every input compares equal, and otherwise copies the
// inputs and lays it out again. The returned reference lives in the map, so it is good until the
// entry is laid out again or collect() removes it.
const engine::ui::TextLayout& UiTextCache::layout(const engine::ui::Text& t, float w, float h,
                                                  float scale, const engine::ui::TextMeasure& measure) {
  Entry& e = entries_[&t];
  // The life token catches a new text created at the address of a destroyed one.
  bool same = e.life == t.lifeToken() && e.text == t.text && e.base == t.baseStyle() &&
              e.alignment == t.alignment && e.richText == t.richText && e.wrap == t.wrap &&
              e.lineSpacing == t.lineSpacing && e.width == w && e.height == h && e.scale == scale;
  if (same) return e.layout;
  e.life = t.lifeToken();
  e.text = t.text;
  e.base = t.baseStyle();
  e.alignment = t.alignment;
  e.richText = t.richText;
  e.wrap = t.wrap;
  e.lineSpacing = t.lineSpacing;
  e.width = w;
  e.height = h;
  e.scale = scale;
  // The scale is compared but not passed on: it acts through `measure`, whose widths depend on the
  // baked size.
  e.layout = engine::ui::LayoutText(t, w, h, measure);
  return e.layout;
}

void UiTextCache::collect() {
  std::erase_if(entries_, [](const auto& kv) { return !kv.second.life || !kv.second.life->alive; });
}

}  // namespace desktop
