// The stored forms of moments. Tick arithmetic stays in 64-bit integers throughout.
#include "game/rewards/date_forms.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "engine/core/civil_time.h"

namespace date_forms {

namespace {

// Converts moments between UTC microseconds and their two stored forms, and formats a span for the
// countdown. Each writer has a reader that undoes it: ToBinaryLocal pairs with ParseInt64 followed
// by FromBinary, and ToRoundTrip with FromRoundTrip. Readers answer malformed or out-of-range
// input with nullopt and leave the fallback to the caller.
constexpr std::int64_t kTicksPerMicro = 10;
constexpr std::int64_t kEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 in ticks since 0001-01-01
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
constexpr std::uint64_t kLocalFlag = 0x8000'0000'0000'0000ull;
// Keeps the low 62 bits. kMaxTicks is below 2^62, so valid ticks never reach the two flag bits
// above.
constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;

// Accepts plain digits only, no sign or space. Callers ask for at most seven, so the int cannot
// overflow; on failure out may hold a partial number.
bool digits(std::string_view s, size_t at, size_t len, int& out) {
  if (at + len > s.size()) return false;
  out = 0;
  for (size_t i = at; i < at + len; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

std::int64_t ToBinaryLocal(engine::Micros utc) {
  std::uint64_t ticks = static_cast<std::uint64_t>(kEpochTicks + utc * kTicksPerMicro);
  // The flag is the sign bit, so the stored number is negative: moment 0 becomes
  // -8602016068854775808.
  return static_cast<std::int64_t>(ticks | kLocalFlag);
}

std::optional<engine::Micros> FromBinary(std::int64_t value) {
  std::int64_t ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(value) & kTicksMask);
  // The mask has already removed the sign, so only the upper bound needs a check.
  if (ticks > kMaxTicks) return std::nullopt;
  return (ticks - kEpochTicks) / kTicksPerMicro;
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
  std::int64_t v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops quietly at the first foreign character, so "12a" is refused only by the
  // end-pointer test.
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

std::string ToRoundTrip(engine::Micros utc, int offsetSeconds) {
  engine::CivilTime t = engine::CivilFromMicros(utc + static_cast<engine::Micros>(offsetSeconds) * 1'000'000);
  // The sign is printed separately, so the parts come from the magnitude: -12600 gives "-03:30".
  int off = offsetSeconds < 0 ? -offsetSeconds : offsetSeconds;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07d%c%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second, t.micros * 10, offsetSeconds < 0 ? '-' : '+', off / 3600, off / 60 % 60);
  return buf;
}

std::optional<engine::Micros> FromRoundTrip(std::string_view s, int localOffsetSeconds) {
  // yyyy-MM-ddTHH:mm:ss.fffffff then "Z", "+hh:mm", "-hh:mm" or nothing.
  if (s.size() < 27 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':' || s[19] != '.')
    return std::nullopt;
  engine::CivilTime t;
  int fraction = 0;
  if (!digits(s, 0, 4, t.year) || !digits(s, 5, 2, t.month) || !digits(s, 8, 2, t.day) || !digits(s, 11, 2, t.hour) ||
      !digits(s, 14, 2, t.minute) || !digits(s, 17, 2, t.second) || !digits(s, 20, 7, fraction))
    return std::nullopt;
  // The month is checked before DaysInMonth is asked about it.
  if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > engine::DaysInMonth(t.year, t.month) ||
      t.hour > 23 || t.minute > 59 || t.second > 59)
    return std::nullopt;
  t.micros = fraction / 10;
  std::string_view zone = s.substr(27);
  int offset = localOffsetSeconds;
  if (zone == "Z") {
    offset = 0;
  } else if (!zone.empty()) {
    int hh = 0, mm = 0;
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':' || !digits(zone, 1, 2, hh) ||
        !digits(zone, 4, 2, mm) || hh > 14 || mm > 59)
      return std::nullopt;
    offset = (hh * 60 + mm) * 60 * (zone[0] == '-' ? -1 : 1);
  }
  // Wall time less its offset is UTC: 20:00 at +01:00 gives 19:00.
  return engine::MicrosFromCivil(t) - static_cast<engine::Micros>(offset) * 1'000'000;
}

std::string FormatSpan(engine::Micros span) {
  // The components of a span truncate towards zero, as its parts are read one by one.
  std::int64_t secs = span / 1'000'000;
  // Whole days drop out, so 25 hours read "01:00:00". In a negative span each nonzero part has its
  // own minus: -90 seconds read "00:-01:-30".
  long long h = secs / 3600 % 24, m = secs / 60 % 60, s = secs % 60;
  char buf[32];
  auto part = [](long long v, char* out) { return std::snprintf(out, 8, v < 0 ? "-%02lld" : "%02lld", std::llabs(v)); };
  int n = part(h, buf);
  // Overwrites the terminator that part() wrote; the last part's terminator ends the text.
  buf[n++] = ':';
  n += part(m, buf + n);
  buf[n++] = ':';
  part(s, buf + n);
  return buf;
}

}  // namespace date_forms
