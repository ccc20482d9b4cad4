// The script parser on generated input: it never crashes or hangs, refuses with one short
// printable line, and what it accepts is within the bounds the runner relies on.
#include <gtest/gtest.h>

#include <cmath>

#include "app/script/script.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// Each round picks a seed script, applies a few random edits and parses the result. A refusal must
// be one short printable line that starts with "script:" and must bring no commands. An accepted
// script has the numbers of every command checked, whatever its kind, since the runner takes them
// as they are. The fixed generator seed makes each input repeatable by its number.
constexpr int kInputs = 10000;

const std::vector<std::string> kSeeds = {
    "wait 1\nwalk-to 60 100\nwalk-to-object Pole\nface Pole\npress PoleBtn\n",
    "hold PetrolFillBtn 4 # fill\nkey Escape\nscreenshot a.png\nscene DeserScene\n",
    "wait-for Customer 30\n\n# comment\r\nwait 0.5\r\n",
};
// The zero byte is built by count, because a string made from the literal "\0" would be empty.
const std::vector<std::string> kWords = {
    "wait", "walk-to", "walk-to-object", "face", "press", "hold", "key", "screenshot", "scene", "wait-for",
    " 1e300", " -1e300", " 1e13", " nan", " inf", " -0", " 0x10", " 31536000", " 31536000.0001", " 1e-320",
    "\x1b[31m", "\xff\xfe", "\xc3\xa9", "\xe2\x80\xae", "\xf4\x90\x80\x80", "#", "\t", "\r\n", std::string(1, '\0'),
};

TEST(ScriptFuzz, GeneratedScriptsAreParsedOrRefusedInOneLine) {
  fuzz::Mutator m(0x5c41b7);
  int accepted = 0;
  for (int i = 0; i < kInputs; ++i) {
    const std::string input = m.mutate(kSeeds[m.below(kSeeds.size())], kWords);
    const app::ScriptParse r = app::parseScript(input);
    if (!r.error.empty()) {
      ASSERT_EQ(r.error.rfind("script:", 0), 0u) << "input " << i;
      ASSERT_TRUE(fuzz::printableLine(r.error, 600)) << "input " << i << ": " << r.error;
      // A refused script must leave nothing behind, so its valid first lines can't be run by
      // mistake.
      ASSERT_TRUE(r.commands.empty()) << "input " << i;
      continue;
    }
    ++accepted;
    for (const app::ScriptCommand& c : r.commands) {
      // NaN fails both comparisons, so this rules it out as well as negative and overlong times.
      ASSERT_TRUE(c.seconds >= 0 && c.seconds <= app::kScriptMaxSeconds) << "input " << i;
      ASSERT_TRUE(std::isfinite(c.x) && std::isfinite(c.z)) << "input " << i;
    }
  }
  EXPECT_GT(accepted, kInputs / 20) << "the inputs should reach past the first error often enough";
  std::printf("%d generated scripts, %d accepted\n", kInputs, accepted);
}

}  // namespace
