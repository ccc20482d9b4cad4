// Greedy line filling: words (which may span runs) go on the line while they fit; the
// spaces before a word are kept only when the word stays on their line.
#include "engine/ui/text_layout.h"

#include <algorithm>

namespace engine::ui {
namespace {

// Turns styled runs into positioned pieces in two passes. The first cuts the runs into tokens and
// fills lines word by word, holding spaces back until it is known whether the next word stays on
// the line. The second shifts the pieces by the alignment, which needs the finished line widths
// and block height. Tokens are views into the runs' strings, so the runs must stay unchanged
// during the call; the returned pieces own their text.
struct Token {
  int run;
  std::string_view text;
  enum Kind { Word, Space, Break } kind;
};

// A token never crosses a run, so a word whose style changes midway comes out as adjacent Word
// tokens with no Space between them.
std::vector<Token> tokenize(const std::vector<TextRun>& runs) {
  std::vector<Token> out;
  for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
    std::string_view s = runs[r].text;
    size_t i = 0;
    while (i < s.size()) {
      if (s[i] == '\n') {
        out.push_back({r, s.substr(i, 1), Token::Break});
        ++i;
        continue;
      }
      bool space = s[i] == ' ' || s[i] == '\t';
      size_t j = i;
      while (j < s.size() && s[j] != '\n' && ((s[j] == ' ' || s[j] == '\t') == space)) ++j;
      out.push_back({r, s.substr(i, j - i), space ? Token::Space : Token::Word});
      i = j;
    }
  }
  return out;
}

struct Line {
  std::vector<PlacedText> pieces;
  float width = 0;
  float ascent = 0;
  float height = 0;
};

class Builder {
 public:
  Builder(const std::vector<TextRun>& runs, const TextMeasure& m) : runs_(runs), m_(m) {}

  float width(const Token& t) const {
    const TextStyle& s = runs_[t.run].style;
    return m_.width(t.text, s.size, s.bold);
  }
  void put(const Token& t, float w) {
    const TextStyle& s = runs_[t.run].style;
    Line& line = lines.back();
    // Text of the same style that continues the last piece is joined to it, so a line in one style
    // is one piece. If float rounding makes the sums differ, a new piece starts at line.width, the
    // same spot.
    if (!line.pieces.empty() && line.pieces.back().style == s &&
        line.pieces.back().x + line.pieces.back().width == line.width) {
      line.pieces.back().text.append(t.text);
      line.pieces.back().width += w;
    } else {
      line.pieces.push_back({std::string(t.text), s, line.width, 0, w, m_.ascent(s.size, s.bold)});
    }
    line.width += w;
    grow(t.run);
  }
  // A line takes the height of the tallest run that touches it, even a break alone.
  void grow(int run) {
    const TextStyle& s = runs_[run].style;
    Line& line = lines.back();
    line.ascent = std::max(line.ascent, m_.ascent(s.size, s.bold));
    line.height = std::max(line.height, m_.lineHeight(s.size, s.bold));
  }
  void newLine() { lines.emplace_back(); }

  // Starts with one empty line, so lines.back() is valid from the first token.
  std::vector<Line> lines{1};

 private:
  const std::vector<TextRun>& runs_;
  const TextMeasure& m_;
};

}  // namespace

TextLayout LayoutText(const std::vector<TextRun>& runs, float boxWidth, float boxHeight,
                      TextAnchor alignment, bool wrap, float lineSpacing, const TextMeasure& measure) {
  TextLayout out;
  if (runs.empty()) return out;
  std::vector<Token> tokens = tokenize(runs);
  Builder b(runs, measure);
  std::vector<const Token*> spaces;  // waiting for the next word on this line
  // Spaces at the start of a paragraph are kept as indentation; those at a wrap are dropped.
  bool paragraphStart = true;
  for (size_t i = 0; i < tokens.size();) {
    const Token& t = tokens[i];
    if (t.kind == Token::Break) {
      // Must precede newLine, so that a blank line gets its height from the break's own run.
      b.grow(t.run);
      b.newLine();
      spaces.clear();
      paragraphStart = true;
      ++i;
      continue;
    }
    if (t.kind == Token::Space) {
      spaces.push_back(&t);
      ++i;
      continue;
    }
    // A word: every Word token up to the next space or break, across runs.
    size_t end = i;
    float wordWidth = 0;
    while (end < tokens.size() && tokens[end].kind == Token::Word) wordWidth += b.width(tokens[end++]);
    float spaceWidth = 0;
    for (const Token* s : spaces) spaceWidth += b.width(*s);
    bool lineEmpty = b.lines.back().pieces.empty();
    // An empty line takes the word however wide it is, since a new line would give it no more
    // room. In a box of 100, a line of 60 plus a space of 5 keeps a word of 35 but wraps one of
    // 40.
    if (wrap && !lineEmpty && b.lines.back().width + spaceWidth + wordWidth > boxWidth) {
      b.newLine();
      spaces.clear();
    }
    if (b.lines.back().pieces.empty() && !paragraphStart) spaces.clear();
    for (const Token* s : spaces) b.put(*s, b.width(*s));
    spaces.clear();
    for (; i < end; ++i) b.put(tokens[i], b.width(tokens[i]));
    paragraphStart = false;
  }

  float y = 0;
  for (const Line& l : b.lines) {
    out.width = std::max(out.width, l.width);
    y += l.height * lineSpacing;
  }
  out.height = y;
  out.lines = static_cast<int>(b.lines.size());

  // Relies on TextAnchor counting in rows of three, left to right and top to bottom: 5 gives
  // column 2, row 1, which is right and middle.
  int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  float top = row == 0 ? 0 : row == 1 ? (boxHeight - out.height) * 0.5f : boxHeight - out.height;
  y = top;
  for (Line& l : b.lines) {
    float left = col == 0 ? 0 : col == 1 ? (boxWidth - l.width) * 0.5f : boxWidth - l.width;
    for (PlacedText& p : l.pieces) {
      p.x += left;
      // Lines up baselines: beside an ascent of 20, a piece with ascent 12 sits 8 lower.
      p.y = y + (l.ascent - p.ascent);
      out.pieces.push_back(std::move(p));
    }
    y += l.height * lineSpacing;
  }
  return out;
}

TextLayout LayoutText(const Text& text, float boxWidth, float boxHeight, const TextMeasure& measure) {
  return LayoutText(text.runs(), boxWidth, boxHeight, text.alignment, text.wrap, text.lineSpacing,
                    measure);
}

}  // namespace engine::ui
