// The command line: good forms parse, every bad value gets one clear line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/options.h"

namespace {

// Feeds command lines to app::parseOptions and checks either the filled options with an empty
// error, or the exact error text. The parse helper puts a program name in front, as in a real
// argv, so the tests list just what a user would type. Bad lines come from a table that holds each
// whole message, so a change of wording in the parser has to be made here too.
app::ParseResult parse(std::vector<const char*> args) {
  args.insert(args.begin(), "gas-station");
  return app::parseOptions(static_cast<int>(args.size()), args.data());
}

TEST(Options, GoodLineParses) {
  auto r = parse({"--headless", "--data-dir", "/tmp/x", "--seconds", "2.5", "--seed", "42", "--scene",
                  "DeserScene", "--pref-int", "AllTask=1", "--pref-float", "SliderValue=1.5",
                  "--pref-text", "NextSceneName=GamePlayLoading=x"});
  // Stops the test on an error, before the optionals and the prefs list below are read.
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(*r.options.seconds, 2.5);
  EXPECT_EQ(*r.options.seed, 42u);
  EXPECT_EQ(r.options.scene, "DeserScene");
  // The three kinds of --pref option end up in one list, in the order given, so the indexes below
  // follow the command line.
  ASSERT_EQ(r.options.prefs.size(), 3u);
  EXPECT_EQ(r.options.prefs[0].key, "AllTask");
  EXPECT_EQ(r.options.prefs[0].i, 1);
  EXPECT_FLOAT_EQ(r.options.prefs[1].f, 1.5f);
  EXPECT_EQ(r.options.prefs[2].text, "GamePlayLoading=x") << "only the first '=' splits";
}

struct Bad {
  std::vector<const char*> args;
  const char* error;
};
class BadOptions : public ::testing::TestWithParam<Bad> {};

TEST_P(BadOptions, GiveOneLine) {
  auto r = parse(GetParam().args);
  EXPECT_EQ(r.error, GetParam().error);
}

// Rows have no names, so GoogleTest numbers them and inserting one renames those after it. An
// option at the end of the line without its value is reported as ''. 99999999999 is a well-formed
// number but above the 32-bit limit of 2147483647, and February 30 has the right form but is no
// date.
INSTANTIATE_TEST_SUITE_P(
    Values, BadOptions,
    ::testing::Values(
        Bad{{"--seconds", "ten"}, "--seconds needs a number of seconds above 0, got 'ten'"},
        Bad{{"--seconds", "0"}, "--seconds needs a number of seconds above 0, got '0'"},
        Bad{{"--seconds", "inf"}, "--seconds needs a number of seconds above 0, got 'inf'"},
        Bad{{"--seconds"}, "--seconds needs a number of seconds above 0, got ''"},
        Bad{{"--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615, got '-1'"},
        Bad{{"--speed", "0"}, "--speed needs a factor above 0 and at most 1000, got '0'"},
        Bad{{"--pref-int", "Coins=lots"}, "--pref-int expects a whole number after '=' (32-bit), got 'Coins=lots'"},
        Bad{{"--pref-int", "Coins=99999999999"},
            "--pref-int expects a whole number after '=' (32-bit), got 'Coins=99999999999'"},
        Bad{{"--pref-text", "=x"}, "--pref-text expects KEY=VALUE, got '=x'"},
        Bad{{"--at", "3"}, "--at goes with --screenshot"},
        Bad{{"--headless", "--screenshot", "a.png"}, "--screenshot needs a window; drop --headless"},
        Bad{{"--fly"}, "unknown option '--fly' (see --help)"},
        // A float holds about 3.4e38: past that it would be stored as infinity.
        Bad{{"--pref-float", "SliderValue=1e39"},
            "--pref-float expects a number from -3.4e38 to 3.4e38 after '=', got 'SliderValue=1e39'"},
        Bad{{"--pref-float", "SliderValue=nan"},
            "--pref-float expects a number from -3.4e38 to 3.4e38 after '=', got 'SliderValue=nan'"},
        // What a line quotes from the command line is escaped and cut.
        Bad{{"--\x1b]0;owned\x07"}, "unknown option '--\\x1b]0;owned\\x07' (see --help)"},
        Bad{{"--seed", "\xff\xfe"}, "--seed needs a whole number from 0 to 18446744073709551615, got '\\xff\\xfe'"},
        Bad{{"--time-url", "file:///etc/passwd"}, "--time-url needs an http:// or https:// address, got 'file:///etc/passwd'"},
        Bad{{"--device-time", "2026-02-30T10:00:00"},
            "--device-time needs a date and time as YYYY-MM-DDTHH:MM:SS (Z for UTC), got '2026-02-30T10:00:00'"},
        Bad{{"--device-time", "tomorrow"},
            "--device-time needs a date and time as YYYY-MM-DDTHH:MM:SS (Z for UTC), got 'tomorrow'"}));

TEST(Options, LongValuesAreQuotedCutAtEightyCharacters) {
  // Kept in a named string because parse() receives only a pointer into it. The two dashes count:
  // 2 + 78 letters make the 80 characters quoted, and 2 + 100000 the size reported.
  const std::string huge = "--" + std::string(100000, 'y');
  auto r = parse({huge.c_str()});
  EXPECT_EQ(r.error, "unknown option '--" + std::string(78, 'y') + "... (100002 bytes)' (see --help)");
}

TEST(Options, TheTimeAddressAndTheDeviceClocksStart) {
  auto r = parse({"--time-url", "http://127.0.0.1:8080/now", "--device-time", "2026-12-24T20:00:00Z"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.timeUrl, "http://127.0.0.1:8080/now");
  // Microseconds since the Unix epoch: 1798142400 seconds is 20:00 UTC on that day.
  EXPECT_EQ(r.options.deviceTime, 1'798'142'400'000'000);
}

TEST(Options, TheLargestFloatIsAccepted) {
  // Just under the largest float, about 3.4028e38; the table above has 1e39 as the refused
  // neighbour.
  auto r = parse({"--pref-float", "SliderValue=3.4e38"});
  ASSERT_EQ(r.error, "");
  EXPECT_FLOAT_EQ(r.options.prefs[0].f, 3.4e38f);
}

}  // namespace
