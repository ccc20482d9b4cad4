// The two stored forms of a moment, and the countdown's form of a span:
// - the 64-bit form: 100-nanosecond ticks since 0001-01-01 UTC, with the top bit marking
//   a local time, written as a signed decimal (a pickup's next reward time);
// - the round-trip text "2026-12-24T20:00:00.0000000+01:00": local wall time with seven
//   fraction digits and its offset from UTC (the calendar's last claim);
// - "HH:MM:SS" of a span's hours, minutes and seconds components.
// Moments are UTC microseconds since 1970-01-01, as the device clock gives them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/time.h"

namespace date_forms {

std::int64_t ToBinaryLocal(engine::Micros utc);
// The UTC moment of a 64-bit value of any kind; nullopt outside the ticks' range.
std::optional<engine::Micros> FromBinary(std::int64_t value);
// The decimal text of the 64-bit value, strictly (an optional minus, digits, nothing else).
std::optional<std::int64_t> ParseInt64(std::string_view text);

std::string ToRoundTrip(engine::Micros utc, int offsetSeconds);
// A text without an offset is taken as local wall time at `localOffsetSeconds`.
std::optional<engine::Micros> FromRoundTrip(std::string_view text, int localOffsetSeconds);

std::string FormatSpan(engine::Micros span);

}  // namespace date_forms
