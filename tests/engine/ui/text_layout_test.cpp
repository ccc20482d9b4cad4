// Text layout with a fixed-width stand-in font: wrapping, breaks, alignment, baselines.
#include <gtest/gtest.h>

#include "engine/ui/text_layout.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Every character half as wide as the size; lines as tall as the size, ascent 0.8.
class Mono : public TextMeasure {
 public:
  // Size counts bytes, which equals characters only for ASCII, so the test strings keep to ASCII.
  float width(std::string_view t, float size, bool bold) const override {
    return t.size() * size * (bold ? 0.6f : 0.5f);
  }
  float ascent(float size, bool) const override { return size * 0.8f; }
  float lineHeight(float size, bool) const override { return size; }
};

const Mono kMono;
const TextStyle kBase{Color::white(), false, 10};

// Runs the real rich-text parser first, so the tests also cover how runs of different style are
// joined into lines. The box is 100 high in every test, which matters only for the middle and
// lower anchors.
TextLayout layout(std::string_view rich, float w, TextAnchor a = TextAnchor::UpperLeft, bool wrap = true) {
  return LayoutText(ParseRichText(rich, kBase), w, 100, a, wrap, 1, kMono);
}

std::vector<std::string> texts(const TextLayout& l) {
  std::vector<std::string> out;
  for (const auto& p : l.pieces) out.push_back(p.text);
  return out;
}

TEST(TextLayout, WrapsAtSpacesAndDropsTheSpaceAtTheBreak) {
  auto l = layout("Go To Computer", 50);  // 5 px a character: 10 fit on a line
  EXPECT_EQ(l.lines, 2);
  // All 14 characters would take 70, so the line breaks after "Go To". The space at the break
  // appears in neither piece.
  EXPECT_EQ(texts(l), (std::vector<std::string>{"Go To", "Computer"}));
  EXPECT_FLOAT_EQ(l.pieces[1].y, 10);
  EXPECT_FLOAT_EQ(l.pieces[1].x, 0);
  EXPECT_FLOAT_EQ(l.height, 20);
}

TEST(TextLayout, AWordLongerThanTheLineStaysWhole) {
  // Six characters fit in 30. The long word needs 70, so it gets a line to itself and runs past
  // the edge instead of being split.
  auto l = layout("a BarCodeScanner b", 30);
  EXPECT_EQ(texts(l), (std::vector<std::string>{"a", "BarCodeScanner", "b"}));
}

TEST(TextLayout, ColouredWordsWrapWithTheirNeighbours) {
  // "TASK : " is yellow; the word "Go" continues on the same line.
  auto l = layout("<color=yellow>TASK : </color>Go Pick", 45);
  ASSERT_EQ(l.lines, 2);
  // A change of style starts a new piece even within a line. The first two take 35 + 10 = 45,
  // exactly the width, so a line that just fits must not wrap.
  EXPECT_EQ(texts(l), (std::vector<std::string>{"TASK : ", "Go", "Pick"}));
  EXPECT_FLOAT_EQ(l.pieces[1].x, 35);
  EXPECT_EQ(l.pieces[0].style.color, (Color{1, 1, 0, 1}));
}

TEST(TextLayout, LineBreaksAndNoWrap) {
  // The first line is 35 wide in a width of 20 and still stays whole; without wrapping only the
  // newline breaks it.
  auto l = layout("one two\nthree", 20, TextAnchor::UpperLeft, false);
  EXPECT_EQ(l.lines, 2);
  EXPECT_EQ(texts(l), (std::vector<std::string>{"one two", "three"}));
  auto empty = layout("a\n\nb", 100);
  EXPECT_EQ(empty.lines, 3);
  // The blank line makes no piece but still takes up its height, so piece 1 is "b" on the third
  // line.
  EXPECT_FLOAT_EQ(empty.pieces[1].y, 20);
}

TEST(TextLayout, AlignmentPlacesEachLineAndTheBlock) {
  struct Case {
    TextAnchor a;
    float x, y;
  };
  // "abcd" is 20 wide, 10 high, in a 100 x 100 box.
  for (Case c : {Case{TextAnchor::UpperLeft, 0, 0}, Case{TextAnchor::MiddleCenter, 40, 45},
                 Case{TextAnchor::LowerRight, 80, 90}, Case{TextAnchor::UpperRight, 80, 0}}) {
    auto l = layout("abcd", 100, c.a);
    ASSERT_EQ(l.pieces.size(), 1u);
    EXPECT_FLOAT_EQ(l.pieces[0].x, c.x) << static_cast<int>(c.a);
    EXPECT_FLOAT_EQ(l.pieces[0].y, c.y) << static_cast<int>(c.a);
  }
  auto two = layout("ab\nabcd", 100, TextAnchor::UpperCenter);
  // Each line is centred by its own width: (100 - 10) / 2 = 45, then (100 - 20) / 2 = 40.
  EXPECT_FLOAT_EQ(two.pieces[0].x, 45);
  EXPECT_FLOAT_EQ(two.pieces[1].x, 40);
}

TEST(TextLayout, MixedSizesShareABaseline) {
  auto l = layout("a<size=20>B</size>", 100);
  ASSERT_EQ(l.pieces.size(), 2u);
  // The ascents are 8 and 16, so the small letter has to sit 8 lower than the big one. The tallest
  // text sets the line's height, 20.
  EXPECT_FLOAT_EQ(l.pieces[0].y + l.pieces[0].ascent, l.pieces[1].y + l.pieces[1].ascent);
  EXPECT_FLOAT_EQ(l.pieces[1].x, 5);
  EXPECT_FLOAT_EQ(l.height, 20);
}

}  // namespace
