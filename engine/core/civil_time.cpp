// The day-count conversions follow the well-known era arithmetic (400-year cycles of
// 146097 days), exact for every date the 64-bit microsecond range holds.
#include "engine/core/civil_time.h"

namespace engine {

namespace {
// Converts between microsecond instants and calendar fields by way of a whole day count. Years are
// counted from March, which puts the leap day last, and CivilFromMicros undoes the steps of
// DaysFromCivil. Division rounds down, so times before 1970 work: -1 microsecond is day -1 at
// 23:59:59.999999.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::int64_t DaysFromCivil(int year, int month, int day) {
  std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2);
  std::int64_t era = floorDiv(y, 400);
  std::int64_t yoe = y - era * 400;
  std::int64_t mp = (month + 9) % 12;
  // Turns the March-based month into days before it: April has mp 1, and 155 / 5 = 31, the length
  // of March.
  std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
  std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Moves day zero from 0000-03-01 to 1970-01-01, for which era 4 and doe 135080 add up to 719468.
  return era * 146097 + doe - 719468;
}

CivilTime CivilFromMicros(Micros sinceEpoch) {
  std::int64_t days = floorDiv(sinceEpoch, kMicrosPerDay);
  Micros inDay = sinceEpoch - days * kMicrosPerDay;
  std::int64_t z = days + 719468;
  std::int64_t era = floorDiv(z, 146097);
  std::int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing: doe 1460, a leap day, gives 1459 / 365 = 3 and stays
  // in its year instead of spilling into year 4.
  std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  std::int64_t mp = (5 * doy + 2) / 153;
  CivilTime t;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
  Micros secs = inDay / kMicrosPerSecond;
  t.hour = static_cast<int>(secs / 3600);
  t.minute = static_cast<int>(secs / 60 % 60);
  t.second = static_cast<int>(secs % 60);
  t.micros = static_cast<int>(inDay % kMicrosPerSecond);
  return t;
}

Micros MicrosFromCivil(const CivilTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * kMicrosPerDay +
         ((t.hour * 60 + t.minute) * 60 + t.second) * kMicrosPerSecond + t.micros;
}

}  // namespace engine
