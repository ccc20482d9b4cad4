// Fixed positions and digits only: no signs, blanks, missing zeros or extra text.
#include "game/rewards/time_reply.h"

#include "engine/core/civil_time.h"

namespace {

// Reads exactly len digits from position at. It doesn't compare the range with s.size(), so
// callers check the length first, and out may hold a partial number after a false return.
bool digits(std::string_view s, size_t at, size_t len, int& out) {
  out = 0;
  for (size_t i = at; i < at + len; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

std::optional<int> ParseTimeOfDay(std::string_view s) {
  int h = 0, m = 0, sec = 0;
  if (s.size() != 8 || s[2] != ':' || s[5] != ':') return std::nullopt;
  if (!digits(s, 0, 2, h) || !digits(s, 3, 2, m) || !digits(s, 6, 2, sec)) return std::nullopt;
  if (h > 23 || m > 59 || sec > 59) return std::nullopt;
  // "23:59:59" gives (23 * 60 + 59) * 60 + 59 = 86399, the largest result.
  return (h * 60 + m) * 60 + sec;
}

std::optional<TimeReply> ParseTimeReply(std::string_view s) {
  if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != '/') return std::nullopt;
  int year = 0, month = 0, day = 0;
  if (!digits(s, 0, 4, year) || !digits(s, 5, 2, month) || !digits(s, 8, 2, day)) return std::nullopt;
  // The month range is tested before DaysInMonth is reached, so that call only gets 1 to 12.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > engine::DaysInMonth(year, month)) return std::nullopt;
  std::optional<int> secs = ParseTimeOfDay(s.substr(11));
  if (!secs) return std::nullopt;
  TimeReply r;
  r.date = std::string(s.substr(0, 10));
  r.time = std::string(s.substr(11));
  // 2024-03-09 becomes 20240309. Such numbers sort by date, but their difference is not a count of
  // days: 20240301 - 20240229 is 72.
  r.dayNumber = (year * 100 + month) * 100 + day;
  r.secondsOfDay = *secs;
  return r;
}
