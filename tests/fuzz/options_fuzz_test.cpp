// The command line on generated arguments: parsed or refused in one short printable line,
// and what is accepted is finite and in range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/core/options.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// Random command lines are put together from known options and awkward values, some of them
// mutated, and given to the option parser. Each must end in one of two ways: an error that fits on
// one short printable line, or options whose numbers the program can use. The generator starts
// from a fixed seed, so the input number in a failure message is enough to find the same case
// again.
constexpr int kInputs = 10000;

const std::vector<std::string> kOptions = {
    "--headless", "--data-dir", "--seconds", "--seed", "--scene", "--screenshot", "--at", "--speed", "--script",
    "--dump", "--pref-int", "--pref-float", "--pref-text", "--list-objects", "--help", "-h", "--fly",
};
// The numbers sit around type limits: 1e39 fits a double but not a float, and the last value is
// 2^64, one more than 64 unsigned bits can hold.
const std::vector<std::string> kValues = {
    "1", "0", "-1", "1e39", "3.4e38", "-3.4e38", "nan", "inf", "1e300", "99999999999", "Coins=5", "Coins=1e39",
    "SliderValue=2.5", "SliderValue=nan", "=", "k=", "=v", "DeserScene", "\x1b]0;x\x07", "\xff", "18446744073709551616",
};

TEST(OptionsFuzz, GeneratedCommandLinesAreParsedOrRefusedInOneLine) {
  fuzz::Mutator m(0x0b710e);
  int accepted = 0;
  for (int i = 0; i < kInputs; ++i) {
    // The first argument stands for the program's name, as in a real argv.
    std::vector<std::string> args{"gas-station"};
    const std::size_t n = m.below(7);
    for (std::size_t k = 0; k < n; ++k) {
      args.push_back(m.chance(60) ? kOptions[m.below(kOptions.size())] : kValues[m.below(kValues.size())]);
      if (m.chance(25)) args.back() = m.mutate(args.back(), kValues);
    }
    // The pointers are collected once args is complete, because adding a string can move the
    // others and leave earlier pointers dangling.
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    const app::ParseResult r = app::parseOptions(static_cast<int>(argv.size()), argv.data());
    if (!r.error.empty()) {
      ASSERT_TRUE(fuzz::printableLine(r.error, 600)) << "input " << i << ": " << r.error;
      continue;
    }
    ++accepted;
    const app::Options& o = r.options;
    if (o.seconds) {
      ASSERT_TRUE(std::isfinite(*o.seconds) && *o.seconds > 0) << "input " << i;
    }
    ASSERT_TRUE(std::isfinite(o.speed) && o.speed > 0) << "input " << i;
    for (const app::PrefWrite& w : o.prefs) {
      ASSERT_FALSE(w.key.empty()) << "input " << i;
      if (w.kind == app::PrefWrite::Kind::Float) {
        // Values such as "SliderValue=nan" or "Coins=1e39" must be refused before they get here.
        ASSERT_TRUE(std::isfinite(w.f)) << "input " << i;
      }
    }
  }
  // More than 500 must be accepted, or the checks on accepted options would hardly run.
  EXPECT_GT(accepted, kInputs / 20);
  std::printf("%d generated command lines, %d accepted\n", kInputs, accepted);
}

}  // namespace
