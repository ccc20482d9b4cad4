// The strict reply parser against a generated table: every reply the endpoint can give is
// read back to the same instant, and every one-character change, deletion, insertion and
// cut of such replies is accepted only when it is still a real date and time of day.
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/civil_time.h"
#include "game/rewards/time_reply.h"
#include "tools/time_endpoint/reply_format.h"

namespace {

// An independent reading of the form: the shape by pattern, the values by a round trip
// through the calendar.
bool wellFormed(const std::string& s) {
  static const std::regex shape(R"(^(\d{4})-(\d{2})-(\d{2})/(\d{2}):(\d{2}):(\d{2})$)");
  std::smatch m;
  if (!std::regex_match(s, m, shape)) return false;
  engine::CivilTime t{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]),
                      std::stoi(m[6]), 0};
  if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.hour > 23 || t.minute > 59 || t.second > 59)
    return false;
  return engine::CivilFromMicros(engine::MicrosFromCivil(t)) == t;
}

std::vector<std::string> validReplies() {
  std::mt19937_64 rng(19);
  std::uniform_int_distribution<std::int64_t> instant(engine::MicrosFromCivil({1, 1, 1}),
                                                      engine::MicrosFromCivil({9999, 12, 31, 23, 59, 59}));
  std::vector<std::string> out;
  for (int i = 0; i < 120; ++i) out.push_back(time_endpoint::FormatReply(instant(rng) / 1'000'000 * 1'000'000));
  // Edges of days, months and leap years.
  for (const char* s : {"2024-02-29/00:00:00", "2000-02-29/23:59:59", "2026-12-31/23:59:59", "2027-01-01/00:00:00",
                        "0001-01-01/00:00:00", "9999-12-31/23:59:59", "2026-04-30/12:30:45"})
    out.push_back(s);
  return out;
}

TEST(TimeReply, EveryEndpointReplyReadsBackToItsInstant) {
  for (const std::string& s : validReplies()) {
    std::optional<TimeReply> r = ParseTimeReply(s);
    ASSERT_TRUE(r) << s;
    EXPECT_EQ(r->date + "/" + r->time, s);
    std::optional<engine::Micros> at = time_endpoint::ParseReplyInstant(s);
    ASSERT_TRUE(at) << s;
    engine::CivilTime t = engine::CivilFromMicros(*at);
    EXPECT_EQ(r->dayNumber, (t.year * 100 + t.month) * 100 + t.day) << s;
    EXPECT_EQ(r->secondsOfDay, (t.hour * 60 + t.minute) * 60 + t.second) << s;
  }
}

TEST(TimeReply, LaterDaysHaveLargerDayNumbers) {
  std::vector<std::string> days = {"0999-12-31/23:59:59", "1000-01-01/00:00:00", "2026-09-30/10:00:00",
                                   "2026-10-01/00:00:00", "2026-12-31/00:00:00", "2027-01-01/00:00:00"};
  for (size_t i = 1; i < days.size(); ++i)
    EXPECT_LT(ParseTimeReply(days[i - 1])->dayNumber, ParseTimeReply(days[i])->dayNumber) << days[i];
}

TEST(TimeReply, GeneratedDamageIsAcceptedOnlyWhenStillWellFormed) {
  const std::string alphabet = std::string("0123456789-/: .+TZx\n\t") + '\0' + "\xef";
  int cases = 0, accepted = 0;
  auto check = [&](const std::string& s) {
    ++cases;
    bool expect = wellFormed(s);
    std::optional<TimeReply> r = ParseTimeReply(s);
    EXPECT_EQ(r.has_value(), expect) << "'" << s << "'";
    if (r) {
      ++accepted;
      EXPECT_EQ(r->date + "/" + r->time, s);
    }
  };
  std::vector<std::string> seeds = validReplies();
  seeds.resize(12);
  for (const std::string& seed : seeds) {
    for (size_t i = 0; i < seed.size(); ++i) {
      for (char c : alphabet) {
        std::string changed = seed;
        changed[i] = c;
        check(changed);
      }
      check(seed.substr(0, i));                      // cut short
      check(std::string(seed).erase(i, 1));          // one character gone
      check(std::string(seed).insert(i, 1, '0'));    // one too many
    }
    check(" " + seed);
    check(seed + "\n");
    check(seed + "/");
    check(seed + seed);
  }
  for (const char* s : {"", "/", "-/", "2026-12-24", "2026-12-24/", "/10:00:00", "2026-12-24/10:00",
                        "2026-12-24/10:00:00:00", "2026-2-4/1:0:0", "+2026-12-24/10:00:00", "-026-12-24/10:00:00",
                        "2026-02-29/10:00:00", "1900-02-29/10:00:00", "2026-13-01/10:00:00", "2026-00-10/10:00:00",
                        "2026-12-00/10:00:00", "2026-12-32/10:00:00", "2026-11-31/10:00:00", "2026-12-24/24:00:00",
                        "2026-12-24/23:60:00", "2026-12-24/23:59:60", "0000-01-01/00:00:00", "2026/12/24-10:00:00",
                        "2026-12-24T10:00:00", "Thursday, 2026-12-24 at 12:00:00", "<html>2026-12-24/10:00:00</html>"})
    check(s);
  EXPECT_GT(cases, 3000);
  EXPECT_GT(accepted, 100);  // the table holds good replies, not only broken ones
}

TEST(TimeOfDay, OnlyHoursMinutesAndSecondsOfADay) {
  EXPECT_EQ(ParseTimeOfDay("00:00:00"), 0);
  EXPECT_EQ(ParseTimeOfDay("10:00:00"), 36000);
  EXPECT_EQ(ParseTimeOfDay("23:59:59"), 86399);
  for (const char* s : {"", "Standby", "24:00:00", "10:60:00", "10:00", "1:00:00", "10:00:00 ", "-1:00:00"})
    EXPECT_FALSE(ParseTimeOfDay(s)) << s;
}

}  // namespace
