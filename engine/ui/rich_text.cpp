// Rich-text parsing in two passes: find the tags and pair them, then emit styled runs,
// so that a tag without its partner can still be shown literally.
#include "engine/ui/rich_text.h"

#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace engine::ui {
namespace {

// The colour is packed as 0xRRGGBB without alpha; ParseColor makes named colours opaque.
struct NamedColor {
  const char* name;
  unsigned rgb;
};
constexpr std::array<NamedColor, 22> kNamed{{
    {"aqua", 0x00ffff},     {"black", 0x000000},  {"blue", 0x0000ff},   {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},     {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"grey", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},  {"magenta", 0xff00ff},
    {"maroon", 0x800000},   {"navy", 0x000080},   {"olive", 0x808000},  {"orange", 0xffa500},
    {"purple", 0x800080},   {"red", 0xff0000},    {"silver", 0xc0c0c0}, {"teal", 0x008080},
    {"white", 0xffffff},    {"yellow", 0xffff00},
}};

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter: std::tolower is undefined for negative values, which bytes above 127 become
  // where char is signed.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Returns 0 to 15, or -1 for a character that is not a hex digit, so callers must test the sign
// before combining digits.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

enum class Kind { Color, Bold, Size };

// `partner` is an index into the vector pairedTags returns, not a pointer, so it stays valid while
// that vector grows. It is -1 until the other half is found.
struct Tag {
  size_t begin = 0, end = 0;  // the tag's bytes [begin, end)
  Kind kind = Kind::Bold;
  bool closing = false;
  TextStyle apply;  // for an opening tag: only the field of its kind is used
  int partner = -1;
};

std::string_view unquote(std::string_view v) {
  // Quotes go only as a matching pair. A lone or mismatched quote stays in the value, which then
  // fails to parse and leaves the tag literal.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// A recognised tag starting at text[pos] == '<', or nothing.
std::optional<Tag> readTag(std::string_view text, size_t pos) {
  size_t close = text.find('>', pos + 1);
  if (close == std::string_view::npos) return std::nullopt;
  // For "<color=red>" at 0 the body is "color=red" and the tag covers bytes 0 to 11, the end being
  // exclusive.
  std::string_view body = text.substr(pos + 1, close - pos - 1);
  Tag tag;
  tag.begin = pos;
  tag.end = close + 1;
  if (!body.empty() && body.front() == '/') {
    tag.closing = true;
    body.remove_prefix(1);
    // Tag names must match exactly: "</B>" or "</b >" is not recognised and stays text.
    if (body == "color") tag.kind = Kind::Color;
    else if (body == "b") tag.kind = Kind::Bold;
    else if (body == "size") tag.kind = Kind::Size;
    else return std::nullopt;
    return tag;
  }
  if (body == "b") {
    tag.kind = Kind::Bold;
    tag.apply.bold = true;
    return tag;
  }
  size_t eq = body.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  std::string_view key = body.substr(0, eq), value = unquote(body.substr(eq + 1));
  if (key == "color") {
    auto c = ParseColor(value);
    if (!c) return std::nullopt;
    tag.kind = Kind::Color;
    tag.apply.color = *c;
    return tag;
  }
  if (key == "size") {
    float v = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    // The number must use up the whole value and be above zero, so "20px", "0" and "-5" all leave
    // the tag as text.
    if (ec != std::errc() || end != value.data() + value.size() || v <= 0) return std::nullopt;
    tag.kind = Kind::Size;
    tag.apply.size = v;
    return tag;
  }
  return std::nullopt;
}

// Every recognised tag, paired: a closing tag pairs with the innermost open tag only when
// that one is of its kind (crossed tags stay literal); unpaired tags get partner -1.
std::vector<Tag> pairedTags(std::string_view text) {
  std::vector<Tag> tags;
  for (size_t pos = text.find('<'); pos != std::string_view::npos; pos = text.find('<', pos)) {
    if (auto t = readTag(text, pos)) {
      tags.push_back(*t);
      pos = t->end;
    } else {
      // Only the '<' itself is skipped, so a real tag right behind it is still found: in "<<b>"
      // the second '<' starts one.
      ++pos;
    }
  }
  std::vector<int> open;
  for (int i = 0; i < static_cast<int>(tags.size()); ++i) {
    if (!tags[i].closing) {
      open.push_back(i);
    } else if (!open.empty() && tags[open.back()].kind == tags[i].kind) {
      tags[i].partner = open.back();
      tags[open.back()].partner = i;
      open.pop_back();
    }
  }
  return tags;
}

void append(std::vector<TextRun>& runs, std::string_view s, const TextStyle& style) {
  if (s.empty()) return;
  // Joining equal neighbours keeps the runs few: a tag pair that changes nothing does not split
  // the text.
  if (!runs.empty() && runs.back().style == style)
    runs.back().text.append(s);
  else
    runs.push_back({std::string(s), style});
}

}  // namespace

std::optional<Color> ParseColor(std::string_view v) {
  if (!v.empty() && v.front() == '#') {
    v.remove_prefix(1);
    // Only RRGGBB and RRGGBBAA are accepted. The even length also makes v[i + 1] below valid.
    if (v.size() != 6 && v.size() != 8) return std::nullopt;
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); i += 2) {
      int hi = hexDigit(v[i]), lo = hexDigit(v[i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      // "#ff8000" gives 255, 128 and 0, so about 1, 0.5 and 0; alpha keeps its preset 1 when there
      // are no digits for it.
      ch[i / 2] = (hi * 16 + lo) / 255.0f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
  }
  for (const auto& n : kNamed)
    if (equalsIgnoreCase(v, n.name))
      return Color{((n.rgb >> 16) & 0xff) / 255.0f, ((n.rgb >> 8) & 0xff) / 255.0f,
                   (n.rgb & 0xff) / 255.0f, 1.0f};
  return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base) {
  std::vector<TextRun> runs;
  std::vector<Tag> tags = pairedTags(text);
  // The base style lies at the bottom and is never popped: paired tags nest properly, so each pop
  // matches an earlier push.
  std::vector<TextStyle> stack{base};
  size_t at = 0;
  for (const Tag& t : tags) {
    // `at` does not move here, so the next append takes in the literal tag too.
    if (t.partner < 0) continue;  // shown as text, with the text around it
    append(runs, text.substr(at, t.begin - at), stack.back());
    at = t.end;
    if (t.closing) {
      stack.pop_back();
      continue;
    }
    // The new style starts from the enclosing one and changes a single field, so a size inside
    // bold text stays bold, and popping restores what was there before.
    TextStyle s = stack.back();
    switch (t.kind) {
      case Kind::Color:
        s.color = t.apply.color;
        s.color.a *= base.color.a;  // a fading text fades its coloured words too
        break;
      case Kind::Bold: s.bold = true; break;
      case Kind::Size: s.size = t.apply.size; break;
    }
    stack.push_back(s);
  }
  // The text after the last paired tag, or the whole text when there is none. It may be empty,
  // which append ignores.
  append(runs, text.substr(at), stack.back());
  return runs;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  // Going through the parser keeps this in step with what is drawn: paired tags vanish, while an
  // unpaired one, as in "a <b>c", stays in the result. The base style has no effect on the joined
  // text.
  for (const TextRun& r : ParseRichText(text, {})) out += r.text;
  return out;
}

}  // namespace engine::ui
