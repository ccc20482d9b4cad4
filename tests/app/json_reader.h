// A strict little JSON reader for checking the dump: the whole grammar (escapes and
// surrogate pairs included), nothing after the document, no leniency.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace jsontest {

// Parses text into a tree of Json values by recursive descent. Reader::parse starts at value(),
// which picks object(), array(), string(), a literal or number() from the next character, and the
// two containers call value() again for their contents. They share one view of the text and one
// offset that only moves forward, so after a failure the offset shows about where reading stopped.
// The result must be checked before the tree is used, because a failed parse can leave it partly
// filled.
struct Json {
  enum class Type { Null, Bool, Number, String, Array, Object };
  Type type = Type::Null;
  bool b = false;
  double n = 0;
  std::string s;
  // A vector may be declared with the still incomplete Json as its element since C++17, which lets
  // the type contain itself.
  std::vector<Json> items;
  std::vector<std::pair<std::string, Json>> members;  // in document order

  bool has(std::string_view key) const {
    for (const auto& m : members)
      if (m.first == key) return true;
    return false;
  }
  // A missing key gives a shared null value, so chains such as doc["a"]["b"] work without checks;
  // has() tells a missing key from a real null. If a key occurs twice, the first one wins. The
  // reference lives only as long as this object.
  const Json& operator[](std::string_view key) const {
    static const Json none;
    for (const auto& m : members)
      if (m.first == key) return m.second;
    return none;
  }
};

class Reader {
 public:
  // False (with the offset in `where`) when `text` is not one JSON document.
  static bool parse(std::string_view text, Json& out, size_t* where = nullptr) {
    // Strings, items and members are appended to `out`, so it should be a fresh Json.
    Reader r(text);
    // Space after the value is skipped and then the text must be used up: "1 x" fails with the
    // offset at 2.
    bool ok = r.value(out) && (r.space(), r.i_ == text.size());
    if (where) *where = r.i_;
    return ok;
  }

 private:
  explicit Reader(std::string_view t) : t_(t) {}

  void space() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\r' || t_[i_] == '\t')) ++i_;
  }
  // Skips space first, and that space stays skipped even when the character does not match.
  bool eat(char c) {
    space();
    if (i_ < t_.size() && t_[i_] == c) return ++i_, true;
    return false;
  }
  // Skips no space and matches a prefix only: in "nullx" the null is taken and the caller then
  // trips over the x.
  bool word(std::string_view w) {
    if (t_.substr(i_, w.size()) != w) return false;
    i_ += w.size();
    return true;
  }

  bool value(Json& v) {
    space();
    if (i_ >= t_.size()) return false;
    const char c = t_[i_];
    if (c == '{') return object(v);
    if (c == '[') return array(v);
    if (c == '"') return v.type = Json::Type::String, string(v.s);
    if (word("null")) return v.type = Json::Type::Null, true;
    if (word("true")) return v.type = Json::Type::Bool, v.b = true, true;
    if (word("false")) return v.type = Json::Type::Bool, v.b = false, true;
    return number(v);
  }

  bool object(Json& v) {
    v.type = Json::Type::Object;
    ++i_;
    // The empty object is settled here, so the loop can demand a key each time round; that is what
    // rejects {"a":1,}.
    if (eat('}')) return true;
    do {
      std::string key;
      Json member;
      space();
      // string() steps over its first character unchecked, so the quote has to be tested here.
      if (i_ >= t_.size() || t_[i_] != '"' || !string(key) || !eat(':') || !value(member)) return false;
      v.members.emplace_back(std::move(key), std::move(member));
    } while (eat(','));
    return eat('}');
  }

  bool array(Json& v) {
    v.type = Json::Type::Array;
    ++i_;
    if (eat(']')) return true;
    do {
      Json item;
      // After a comma a value is required: in [1,] the closing bracket reaches number(), which
      // finds no digit and fails.
      if (!value(item)) return false;
      v.items.push_back(std::move(item));
    } while (eat(','));
    return eat(']');
  }

  bool number(Json& v) {
    const size_t start = i_;
    if (i_ < t_.size() && t_[i_] == '-') ++i_;
    auto digits = [&] {
      const size_t from = i_;
      while (i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9') ++i_;
      return i_ > from;
    };
    // A leading zero stands alone: of "01" only the 0 is read, and the 1 left over makes the
    // caller fail.
    if (i_ < t_.size() && t_[i_] == '0') {
      ++i_;
    } else if (!digits()) {
      return false;
    }
    if (i_ < t_.size() && t_[i_] == '.' && (++i_, !digits())) return false;
    if (i_ < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E')) {
      ++i_;
      if (i_ < t_.size() && (t_[i_] == '+' || t_[i_] == '-')) ++i_;
      if (!digits()) return false;
    }
    v.type = Json::Type::Number;
    // strtod needs a terminated string, hence the copy. Integers beyond 2^53 are rounded, so exact
    // ones have to be checked in the text.
    v.n = std::strtod(std::string(t_.substr(start, i_ - start)).c_str(), nullptr);
    return true;
  }

  bool hex4(std::uint32_t& u) {
    if (i_ + 4 > t_.size()) return false;
    u = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = t_[i_++];
      u <<= 4;
      if (c >= '0' && c <= '9') u |= c - '0';
      else if (c >= 'a' && c <= 'f') u |= c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') u |= c - 'A' + 10;
      else return false;
    }
    return true;
  }

  // Writes one code point in one to four bytes, six bits in each byte after the first: U+20AC
  // becomes e2 82 ac.
  static void utf8(std::uint32_t u, std::string& out) {
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (u >> 18));
      out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }

  bool string(std::string& out) {
    ++i_;  // the opening quote
    while (i_ < t_.size()) {
      // Unsigned, so that bytes from 0x80 up do not turn negative and pass for control characters
      // below.
      const unsigned char c = static_cast<unsigned char>(t_[i_++]);
      if (c == '"') return true;
      if (c < 0x20) return false;  // control characters must be escaped
      if (c != '\\') {
        out += static_cast<char>(c);
        continue;
      }
      if (i_ >= t_.size()) return false;
      const char e = t_[i_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          std::uint32_t u = 0;
          if (!hex4(u)) return false;
          if (u >= 0xD800 && u <= 0xDBFF) {
            std::uint32_t lo = 0;
            if (!word("\\u") || !hex4(lo) || lo < 0xDC00 || lo > 0xDFFF) return false;
            u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
          } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return false;
          }
          utf8(u, out);
          break;
        }
        default: return false;
      }
    }
    // The text ended before the closing quote.
    return false;
  }

  std::string_view t_;
  size_t i_ = 0;
};

}  // namespace jsontest
