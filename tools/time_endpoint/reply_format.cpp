// The reply form, both ways.
#include "tools/time_endpoint/reply_format.h"

#include <cstdio>

#include "engine/core/civil_time.h"

namespace time_endpoint {

// Converts between microsecond instants and the 19-character reply text. Fractions of a second
// aren't written, so parsing a formatted reply gives the instant to the whole second.
std::string FormatReply(engine::Micros utc) {
  engine::CivilTime t = engine::CivilFromMicros(utc);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d/%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buf;
}

std::optional<engine::Micros> ParseReplyInstant(std::string_view s) {
  // Positions of the digits in "YYYY-MM-DD/HH:MM:SS".
  if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != '/' || s[13] != ':' || s[16] != ':') return std::nullopt;
  // Reads `len` digits from `at`, so "09" gives 0 * 10 + 0, then 9. Signs and spaces fail.
  auto num = [&](size_t at, size_t len, int& out) {
    out = 0;
    for (size_t i = at; i < at + len; ++i) {
      if (s[i] < '0' || s[i] > '9') return false;
      out = out * 10 + (s[i] - '0');
    }
    return true;
  };
  engine::CivilTime t;
  if (!num(0, 4, t.year) || !num(5, 2, t.month) || !num(8, 2, t.day) || !num(11, 2, t.hour) ||
      !num(14, 2, t.minute) || !num(17, 2, t.second))
    return std::nullopt;
  // The month is checked before DaysInMonth uses it. 2026-02-29 is refused, 2028-02-29 passes, and
  // a leap second of 60 is refused.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > engine::DaysInMonth(t.year, t.month) || t.hour > 23 ||
      t.minute > 59 || t.second > 59)
    return std::nullopt;
  return engine::MicrosFromCivil(t);
}

}  // namespace time_endpoint
