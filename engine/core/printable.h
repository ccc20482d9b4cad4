// Outside text made safe to quote in a one-line message: cut short, control bytes escaped.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

// Keeps printable ASCII and well-formed UTF-8 (past its control range) as they are; every
// other byte becomes \xNN, so an escape sequence, a stray byte or a line break in a file
// name or a script cannot reach the terminal. At most `maxChars` characters are kept; a cut
// is marked with "..." and the length of the whole.
inline std::string printable(std::string_view text, std::size_t maxChars = 80) {
  std::string out;
  std::size_t chars = 0;
  std::size_t i = 0;
  auto hex = [&out](unsigned char b) {
    char buf[5];
    std::snprintf(buf, sizeof buf, "\\x%02x", b);
    out += buf;
  };
  while (i < text.size() && chars < maxChars) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b >= 0x20 && b < 0x7f) {
      if (b == '\\') out += '\\';
      out += static_cast<char>(b);
      ++i;
      ++chars;
      continue;
    }
    // The length a lead byte announces, and the lowest code point that length may carry
    // (overlong forms are not well formed).
    std::size_t len = 0;
    unsigned lowest = 0;
    if (b >= 0xc2 && b <= 0xdf) len = 2, lowest = 0x80;
    else if (b >= 0xe0 && b <= 0xef) len = 3, lowest = 0x800;
    else if (b >= 0xf0 && b <= 0xf4) len = 4, lowest = 0x10000;
    bool ok = len > 0 && i + len <= text.size();
    unsigned cp = ok ? (b & (0x7fu >> len)) : 0;
    for (std::size_t k = 1; ok && k < len; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      ok = (c & 0xc0) == 0x80;
      cp = (cp << 6) | (c & 0x3fu);
    }
    // C1 controls, surrogates and code points past Unicode are escaped like stray bytes.
    ok = ok && cp >= lowest && cp > 0x9f && (cp < 0xd800 || cp > 0xdfff) && cp <= 0x10ffff;
    if (ok) {
      out.append(text.substr(i, len));
      i += len;
    } else {
      hex(b);
      ++i;
    }
    ++chars;
  }
  if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

// The same in single quotes, as messages quote a name or a value.
inline std::string quoted(std::string_view text, std::size_t maxChars = 80) {
  std::string out(1, '\'');
  out += printable(text, maxChars);
  out += '\'';
  return out;
}

}  // namespace engine
