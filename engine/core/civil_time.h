// Calendar arithmetic on the proleptic Gregorian calendar: instants in microseconds since
// 1970-01-01 00:00 UTC to and from year, month, day and time of day. No clock is read here.
#pragma once

#include <cstdint>

#include "engine/core/time.h"

namespace engine {

inline constexpr Micros kMicrosPerSecond = 1'000'000;
inline constexpr Micros kMicrosPerDay = 86'400 * kMicrosPerSecond;

struct CivilTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0, minute = 0, second = 0;
  int micros = 0;  // 0..999999
  bool operator==(const CivilTime&) const = default;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// Days since 1970-01-01 of a date (negative before it).
std::int64_t DaysFromCivil(int year, int month, int day);
CivilTime CivilFromMicros(Micros sinceEpoch);
Micros MicrosFromCivil(const CivilTime& t);

}  // namespace engine
