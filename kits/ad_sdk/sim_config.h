// How the simulated ad networks behave: on or off, how long a load takes, how often it is
// filled, how long a full-screen advert runs before its reward. Read from "key = value"
// lines (a settings file) or set by the command line's --ads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ad_sdk {

struct SimConfig {
  bool enabled = true;  // off: the consent step fails and no request is ever filled
  std::uint64_t seed = 1;
  double loadSecondsMin = 0.5;
  double loadSecondsMax = 1.5;
  double fillRate = 1.0;  // share of loads that get an advert, 0..1
  double initSeconds = 0.2;
  double rewardedSeconds = 5;       // countdown before a rewarded advert pays
  double interstitialSeconds = 3;   // countdown shown on an interstitial (closable at once)
  double bannerRefreshSeconds = 30;
};

struct ParsedSimConfig {
  SimConfig config;
  std::string error;  // empty when every line was good
};

// Lines "key = value" over `base`; '#' starts a comment. Unknown keys and bad values are
// errors that name their line.
ParsedSimConfig parseSimConfig(std::string_view text, const SimConfig& base = SimConfig());
ParsedSimConfig loadSimConfig(const std::string& path, const SimConfig& base = SimConfig());

}  // namespace ad_sdk
