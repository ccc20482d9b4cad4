// Rich-text parsing: colours by name and number, nesting, and tags shown as written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rich_text.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The parser is given marked-up text and a base style, and must return runs of text that each
// carry a full style. A table covers the tags; separate tests cover alpha, stripping and the
// colour names the tags rely on. The rule throughout is that a tag takes effect only when it is
// understood and properly closed. Otherwise its characters stay in the text in the style around
// them, so nothing the writer typed is lost.
const TextStyle kBase{Color::white(), false, 20};
constexpr Color kYellow{1, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};

// The defaults repeat kBase's weight and size, so a case names just what its tags change.
TextStyle with(Color c, bool bold = false, float size = 20) { return {c, bold, size}; }

struct Case {
  // This becomes the end of the test's name, so it must be unique in the table and hold only
  // letters, digits or underscores.
  const char* name;
  const char* input;
  std::vector<TextRun> expect;
};

class RichTextCases : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextCases, ParsesIntoRuns) {
  const Case& c = GetParam();
  EXPECT_EQ(ParseRichText(c.input, kBase), c.expect) << c.input;
}

// A refused tag joins the text next to it in one run, so the unknown, bad and unclosed cases
// expect a single run with the closing tag still in it. Crossed tags show the order of matching:
// the colour pair closes properly, which leaves both bold tags as text.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextCases,
    ::testing::Values(
        Case{"TaskPrompt", "<color=yellow>TASK : </color>Go To Computer",
             {{"TASK : ", with(kYellow)}, {"Go To Computer", kBase}}},
        Case{"Hex", "<color=#FF0000>a</color><color=#00FF0080>b</color>",
             {{"a", with(kRed)}, {"b", with({0, 1, 0, 128 / 255.0f})}}},
        Case{"Nested", "<color=yellow>A<color=red>B</color>C</color>D",
             {{"A", with(kYellow)}, {"B", with(kRed)}, {"C", with(kYellow)}, {"D", kBase}}},
        Case{"BoldAndSizeInsideColour", "<color=red><b>x<size=40>y</size></b></color>",
             {{"x", with(kRed, true)}, {"y", with(kRed, true, 40)}}},
        Case{"QuotedAndUpperCaseName", "<color=\"RED\">r</color>", {{"r", with(kRed)}}},
        Case{"UnknownTagLiteral", "<i>lean</i> <color=red>x</color>",
             {{"<i>lean</i> ", kBase}, {"x", with(kRed)}}},
        Case{"UnknownColourLiteral", "<color=sunset>x</color>", {{"<color=sunset>x</color>", kBase}}},
        Case{"BadHexLiteral", "<color=#12345>x</color>", {{"<color=#12345>x</color>", kBase}}},
        Case{"UnclosedLiteral", "<color=red>never closed", {{"<color=red>never closed", kBase}}},
        Case{"StrayCloseLiteral", "a</color>b", {{"a</color>b", kBase}}},
        Case{"CrossedTagsKeepTheInnerPair", "<b><color=red>x</b></color>",
             {{"<b>", kBase}, {"x</b>", with(kRed)}}},
        Case{"LoneBracket", "3 < 4 > 2", {{"3 < 4 > 2", kBase}}},
        Case{"BadSizeLiteral", "<size=big>x</size>", {{"<size=big>x</size>", kBase}}},
        Case{"EmptyPairGivesNoRun", "<b></b>z", {{"z", kBase}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichText, ColourTagKeepsTheTextsFade) {
  // The named red has full alpha, yet the run must keep the 0.5 of the base style, or coloured
  // words would stay solid while the rest of a label fades.
  TextStyle faded{Color{1, 1, 1, 0.5f}, false, 20};
  auto runs = ParseRichText("<color=red>x</color>", faded);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_FLOAT_EQ(runs[0].style.color.a, 0.5f);
}

TEST(RichText, StripLeavesWhatThePlayerReads) {
  EXPECT_EQ(StripRichText("<color=white>12</color>RP"), "12RP");
  EXPECT_EQ(StripRichText("LEVEL <color=white>3</color>"), "LEVEL 3");
  // Stripping follows the parser's rule: a tag that would be drawn as text is also kept here.
  EXPECT_EQ(StripRichText("<color=nope>x</color>"), "<color=nope>x</color>");
}

TEST(RichText, NamedColours) {
  EXPECT_EQ(ParseColor("white"), Color::white());
  // Names match in either case. 0xa5 is 165, so green is 165 / 255.
  EXPECT_EQ(ParseColor("Orange"), (Color{1, 0xa5 / 255.0f, 0, 1}));
  EXPECT_FALSE(ParseColor("").has_value());
  // The length is right but G is no hex digit, so the result is empty and not a colour with a
  // wrong part.
  EXPECT_FALSE(ParseColor("#GG0000").has_value());
}

}  // namespace
