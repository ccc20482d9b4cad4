// Parsing play scripts: every command form, and errors with line numbers.
#include <gtest/gtest.h>

#include <string>

#include "app/script/script.h"

using app::ScriptCommand;
using app::parseScript;

// Exercises parseScript alone, with no scene or runner, so object names such as PoleHandle need
// not exist anywhere. Good text yields commands in script order, each with its source line; bad
// text yields one error starting with "script:LINE:" and no commands. The error cases also fix how
// offending text is quoted and which range of seconds is accepted.
TEST(ScriptParse, ReadsEveryCommandSkippingCommentsAndBlankLines) {
  // Twelve lines give ten commands: the comment line and the blank one yield nothing, and the
  // remark after the walk-to coordinates is dropped.
  auto r = parseScript(
      "# go and switch the station on\n"
      "\n"
      "wait 1.5\n"
      "walk-to 60 -90.5   # by the pole\n"
      "walk-to-object PoleHandle\n"
      "face PoleHandle\n"
      "press PoleBtn\n"
      "hold PetrolFillBtn 4\n"
      "key Escape\n"
      "screenshot out.png\n"
      "scene DeserScene\n"
      "wait-for Customer 30");
  ASSERT_EQ(r.error, "");
  // Asserted, not merely expected, because the checks below index up to commands[9].
  ASSERT_EQ(r.commands.size(), 10u);
  EXPECT_EQ(r.commands[0].kind, ScriptCommand::Kind::Wait);
  EXPECT_DOUBLE_EQ(r.commands[0].seconds, 1.5);
  EXPECT_EQ(r.commands[0].line, 3);
  EXPECT_EQ(r.commands[1].kind, ScriptCommand::Kind::WalkTo);
  EXPECT_FLOAT_EQ(r.commands[1].x, 60);
  EXPECT_FLOAT_EQ(r.commands[1].z, -90.5f);
  EXPECT_EQ(r.commands[2].name, "PoleHandle");
  EXPECT_EQ(r.commands[5].kind, ScriptCommand::Kind::Hold);
  EXPECT_EQ(r.commands[5].name, "PetrolFillBtn");
  EXPECT_DOUBLE_EQ(r.commands[5].seconds, 4);
  EXPECT_EQ(r.commands[8].kind, ScriptCommand::Kind::Scene);
  EXPECT_EQ(r.commands[9].kind, ScriptCommand::Kind::WaitFor);
  // wait-for fills the same name and seconds fields as hold.
  EXPECT_EQ(r.commands[9].name, "Customer");
  EXPECT_DOUBLE_EQ(r.commands[9].seconds, 30);
}

struct BadLine {
  const char* text;
  const char* error;
};
class ScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrors, StopWithTheLineAndTheReason) {
  auto r = parseScript(GetParam().text);
  EXPECT_EQ(r.error, GetParam().error);
  // Holds even when an earlier line was good, as with the valid "wait 1" before "jump 3".
  EXPECT_TRUE(r.commands.empty()) << "nothing runs when any line is bad";
}

// Missing or extra words get the usage form, while a malformed value is quoted back. 1e13 s would
// be 1e19 microseconds, above the roughly 9.2e18 a signed 64-bit integer holds. Only the unknown
// command word is quoted, so the \xff after "café" does not appear; valid UTF-8 stays as it is,
// and invalid or control bytes become \x escapes. nan needs refusing too, although it compares
// false against both ends of the range.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptErrors,
    ::testing::Values(BadLine{"wait 1\njump 3", "script:2: unknown command 'jump'"},
                      BadLine{"wait soon", "script:1: wait expects SECONDS (a number from 0 to 31536000, a year), got 'soon'"},
                      BadLine{"wait -1", "script:1: wait expects SECONDS (a number from 0 to 31536000, a year), got '-1'"},
                      // Past a year the clock's microseconds would overflow, and the run end at once.
                      BadLine{"wait 1e13", "script:1: wait expects SECONDS (a number from 0 to 31536000, a year), got '1e13'"},
                      BadLine{"walk-to 1e300 -1e300", "script:1: walk-to expects two numbers X Z, got '1e300 -1e300'"},
                      // What a line quotes is escaped and cut, so no input reaches the terminal raw.
                      BadLine{"\x1b[31mred", "script:1: unknown command '\\x1b[31mred'"},
                      BadLine{"caf\xc3\xa9 \xff", "script:1: unknown command 'caf\xc3\xa9'"},
                      BadLine{"wait \xff\xfe", "script:1: wait expects SECONDS (a number from 0 to 31536000, a year), got '\\xff\\xfe'"},
                      BadLine{"\n\nwalk-to 1", "script:3: walk-to expects X Z"},
                      BadLine{"walk-to 1 2x", "script:1: walk-to expects two numbers X Z, got '1 2x'"},
                      BadLine{"press", "script:1: press expects NAME"},
                      BadLine{"press A B", "script:1: press expects NAME"},
                      BadLine{"hold Btn", "script:1: hold expects NAME SECONDS"},
                      BadLine{"hold Btn nan", "script:1: hold expects SECONDS (a number from 0 to 31536000, a year), got 'nan'"},
                      BadLine{"screenshot", "script:1: screenshot expects FILE"},
                      BadLine{"wait-for Customer", "script:1: wait-for expects NAME SECONDS"},
                      BadLine{"wait-for Customer -2",
                              "script:1: wait-for expects SECONDS (a number from 0 to 31536000, a year), got '-2'"}));

TEST(ScriptParse, LongWordsAreQuotedCutAtEightyCharacters) {
  // Parentheses matter: braces would pick the initializer-list constructor instead of making
  // 100000 copies of 'x'.
  const std::string word(100000, 'x');
  auto r = parseScript(word);
  // The cut keeps the first 80 characters, and the suffix gives the full length of the word, not
  // the number of bytes removed.
  EXPECT_EQ(r.error, "script:1: unknown command '" + std::string(80, 'x') + "... (100000 bytes)'");
}

TEST(ScriptParse, AYearIsTheLongestWait) {
  // 365 days x 86400 s = 31536000, and the limit itself is accepted, for hold as well as wait.
  auto r = parseScript("wait 31536000\nhold Btn 31536000");
  ASSERT_EQ(r.error, "");
  EXPECT_DOUBLE_EQ(r.commands[0].seconds, 31536000);
  // Half a second more is refused, so the fraction is not rounded away before the range check.
  EXPECT_FALSE(parseScript("wait 31536000.5").error.empty());
}
