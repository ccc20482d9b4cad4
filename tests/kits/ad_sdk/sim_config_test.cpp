// Settings lines for the simulated networks.
#include <gtest/gtest.h>

#include "kits/ad_sdk/sim_config.h"

namespace {

using ad_sdk::parseSimConfig;

// Feeds short settings texts to the parser and checks the config or the error that comes back. An
// empty error means the text was accepted.
TEST(SimConfig, ReadsEveryKeyAndKeepsTheRestFromTheBase) {
  auto p = parseSimConfig(
      "# a comment\n"
      "mode = off\n"
      "seed = 42\n"
      "fill_rate = 0.25   # a quarter\n"
      "load_seconds_min = 2\n"
      "load_seconds_max=3.5\n"
      "rewarded_seconds = 6\n");
  ASSERT_EQ(p.error, "");
  EXPECT_FALSE(p.config.enabled);
  EXPECT_EQ(p.config.seed, 42u);
  EXPECT_DOUBLE_EQ(p.config.fillRate, 0.25);
  EXPECT_DOUBLE_EQ(p.config.loadSecondsMin, 2);
  EXPECT_DOUBLE_EQ(p.config.loadSecondsMax, 3.5);
  EXPECT_DOUBLE_EQ(p.config.rewardedSeconds, 6);
  // Compared with a fresh SimConfig, not a number, so the test holds if the default changes.
  EXPECT_DOUBLE_EQ(p.config.interstitialSeconds, ad_sdk::SimConfig().interstitialSeconds);
}

TEST(SimConfig, BadLinesAreNamed) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"fill_rate = 1.5", "line 1: fill_rate is between 0 and 1"},
      {"\nmode = maybe", "line 2: mode is sim or off"},
      {"seed", "line 1: expected key = value"},
      {"colour = red", "line 1: 'colour' needs a number of zero or more"},
      {"latency = 3", "line 1: unknown key 'latency'"},
      {"load_seconds_min = -1", "line 1: 'load_seconds_min' needs a number of zero or more"},
  };
  for (const auto& c : cases) EXPECT_EQ(parseSimConfig(c.text).error, c.error) << c.text;
}

TEST(SimConfig, AMaximumBelowTheMinimumIsRaisedToIt) {
  auto p = parseSimConfig("load_seconds_min = 4\nload_seconds_max = 1");
  ASSERT_EQ(p.error, "");
  EXPECT_DOUBLE_EQ(p.config.loadSecondsMax, 4);
}

}  // namespace
