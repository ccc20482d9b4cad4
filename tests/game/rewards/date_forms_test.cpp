// The stored forms of moments: the 64-bit ticks of a pickup's next reward time, the
// calendar's round-trip text, and the countdown's span.
#include <gtest/gtest.h>

#include "engine/core/civil_time.h"
#include "game/rewards/date_forms.h"

namespace {

using engine::Micros;

// Pins down exact values and refusals for conversions between engine::Micros and its stored or
// shown forms. Moments are built from calendar fields taken as UTC, pushed through one conversion,
// then compared with a literal or read back through the inverse. Readers answer bad input with an
// empty optional, so a plain EXPECT_FALSE means refused. The tests share no state and can run in
// any order.
Micros at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return engine::MicrosFromCivil({y, mo, d, h, mi, s}); }

TEST(DateForms, TicksCountFromTheYearOneWithTheLocalMark) {
  // 2000-01-01 is 630822816000000000 ticks after 0001-01-01.
  std::int64_t v = date_forms::ToBinaryLocal(at(2000, 1, 1));
  EXPECT_LT(v, 0) << "the local mark is the top bit";
  // The mask drops the top two bits, which hold the kind, and leaves the bare tick count.
  EXPECT_EQ(static_cast<std::uint64_t>(v) & 0x3FFF'FFFF'FFFF'FFFFull, 630'822'816'000'000'000ull);
  // The last two moments are the ends of the range: tick zero, where just the mark is set, and the
  // last microsecond of 9999.
  for (Micros m : {at(2026, 12, 24, 10), at(1970, 1, 1), at(1, 1, 1), at(9999, 12, 31, 23, 59, 59) + 999'999})
    EXPECT_EQ(date_forms::FromBinary(date_forms::ToBinaryLocal(m)), m);
  // A value with no kind, or the UTC kind, reads as the same instant.
  EXPECT_EQ(date_forms::FromBinary(630'822'816'000'000'000), at(2000, 1, 1));
  EXPECT_EQ(date_forms::FromBinary(static_cast<std::int64_t>(0x4000'0000'0000'0000ull | 630'822'816'000'000'000ull)),
            at(2000, 1, 1));
  EXPECT_FALSE(date_forms::FromBinary(0x3FFF'FFFF'FFFF'FFFF)) << "beyond the year 9999";
}

TEST(DateForms, StoredNumbersAreReadStrictly) {
  // This is the local mark plus 635858078000000000 ticks, so a marked value has to parse as a
  // negative number.
  EXPECT_EQ(date_forms::ParseInt64("-8587513958854775808"), -8587513958854775808LL);
  EXPECT_EQ(date_forms::ParseInt64("42"), 42);
  // Blanks, a plus sign, a hex prefix, trailing characters and a number too large for 64 bits are
  // all refused, not trimmed or cut.
  for (const char* s : {"", " 42", "42 ", "4x2", "+42", "99999999999999999999", "0x10"})
    EXPECT_FALSE(date_forms::ParseInt64(s)) << s;
}

TEST(DateForms, RoundTripTextCarriesLocalTimeAndOffset) {
  Micros claim = at(2026, 12, 24, 19) + 123'456;  // 20:00:00.123456 at +01:00
  std::string text = date_forms::ToRoundTrip(claim, 3600);
  EXPECT_EQ(text, "2026-12-24T20:00:00.1234560+01:00");
  // The offset in the text wins over the fallback argument, here 0.
  EXPECT_EQ(date_forms::FromRoundTrip(text, 0), claim);
  EXPECT_EQ(date_forms::ToRoundTrip(at(2026, 6, 1, 4, 30), -16200), "2026-06-01T00:00:00.0000000-04:30");
  EXPECT_EQ(date_forms::FromRoundTrip("2026-06-01T00:00:00.0000000-04:30", 0), at(2026, 6, 1, 4, 30));
  EXPECT_EQ(date_forms::FromRoundTrip("2026-12-24T20:00:00.0000000Z", 3600), at(2026, 12, 24, 20));
  // Without an offset it is local wall time.
  EXPECT_EQ(date_forms::FromRoundTrip("2026-12-24T20:00:00.0000000", 3600), at(2026, 12, 24, 19));
  // The fraction must have exactly seven digits, so six are refused, as is a one-digit offset
  // hour.
  for (const char* s : {"", "2026-12-24", "2026-12-24T20:00:00", "2026-12-24T20:00:00.000000+01:00",
                        "2026-12-24T20:00:00.0000000+1:00", "2026-12-24T20:00:00.0000000 +01:00",
                        "2026-02-30T20:00:00.0000000+01:00", "2026-12-24T25:00:00.0000000+01:00",
                        "2026-12-24T20:00:00.0000000+01:00x", "garbage"})
    EXPECT_FALSE(date_forms::FromRoundTrip(s, 0)) << s;
}

TEST(DateForms, SpansShowTheirHoursMinutesAndSeconds) {
  constexpr Micros kSecond = 1'000'000;
  EXPECT_EQ(date_forms::FormatSpan(12 * 3600 * kSecond), "12:00:00");
  // The fraction is cut, not rounded: 3723.999999 s still shows 3 seconds.
  EXPECT_EQ(date_forms::FormatSpan((3600 + 2 * 60 + 3) * kSecond + 999'999), "01:02:03");
  EXPECT_EQ(date_forms::FormatSpan(0), "00:00:00");
  EXPECT_EQ(date_forms::FormatSpan(26 * 3600 * kSecond), "02:00:00") << "days are not part of the hours";
  // The sign stays with the part that is not zero.
  EXPECT_EQ(date_forms::FormatSpan(-5 * kSecond), "00:00:-05");
}

}  // namespace
