// Settings lines for the simulated networks.
#include "kits/ad_sdk/sim_config.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace ad_sdk {
namespace {

// Turns settings text into a SimConfig. loadSimConfig reads a whole file and hands its text to
// parseSimConfig, which cuts off one line at a time and writes each value over a copy of the base
// settings. The first bad line ends the parse with a message in the error field. Settings from the
// lines before it stay in the returned config, so the error has to be looked at before the config
// is used.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Parsing has to use up the whole value, so "1.5s" and an empty value both fail, as do negative
// numbers and NaN.
bool number(std::string_view v, double& out) {
  auto r = std::from_chars(v.data(), v.data() + v.size(), out);
  return r.ec == std::errc() && r.ptr == v.data() + v.size() && out >= 0;
}

}  // namespace

ParsedSimConfig parseSimConfig(std::string_view text, const SimConfig& base) {
  ParsedSimConfig p{base, {}};
  SimConfig& c = p.config;
  int lineNo = 0;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    // With no newline left, nl is npos and substr takes the rest, so a last line without a line
    // end is still read.
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ++lineNo;
    // Cut before trimming, so a comment may follow a value: "seed = 5 # fixed" reads as 5.
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = trim(line);
    if (line.empty()) continue;
    size_t eq = line.find('=');
    auto fail = [&](const std::string& why) {
      p.error = std::string("line ").append(std::to_string(lineNo)).append(": ").append(why);
      return p;
    };
    if (eq == std::string_view::npos) return fail("expected key = value");
    std::string_view key = trim(line.substr(0, eq));
    std::string_view value = trim(line.substr(eq + 1));
    double d = 0;
    if (key == "mode") {
      if (value == "sim") c.enabled = true;
      else if (value == "off") c.enabled = false;
      else return fail("mode is sim or off");
      // A mode is a word, so it is settled here, before the numeric check that the other keys go
      // through.
      continue;
    }
    if (!number(value, d)) return fail(std::string("'").append(key).append("' needs a number of zero or more"));
    if (key == "seed") c.seed = static_cast<std::uint64_t>(d);
    else if (key == "load_seconds_min") c.loadSecondsMin = d;
    else if (key == "load_seconds_max") c.loadSecondsMax = d;
    else if (key == "fill_rate") {
      if (d > 1) return fail("fill_rate is between 0 and 1");
      c.fillRate = d;
    } else if (key == "init_seconds") c.initSeconds = d;
    else if (key == "rewarded_seconds") c.rewardedSeconds = d;
    else if (key == "interstitial_seconds") c.interstitialSeconds = d;
    else if (key == "banner_refresh_seconds") c.bannerRefreshSeconds = d;
    else return fail(std::string("unknown key '").append(key).append("'"));
  }
  // Done after the loop because the two keys may come in either order: a minimum of 4 over a
  // maximum of 1.5 raises the maximum to 4.
  if (c.loadSecondsMax < c.loadSecondsMin) c.loadSecondsMax = c.loadSecondsMin;
  return p;
}

ParsedSimConfig loadSimConfig(const std::string& path, const SimConfig& base) {
  std::ifstream in(path);
  if (!in) return {base, "cannot read " + path};
  std::stringstream ss;
  ss << in.rdbuf();
  ParsedSimConfig p = parseSimConfig(ss.str(), base);
  if (!p.error.empty()) p.error = path + ": " + p.error;
  return p;
}

}  // namespace ad_sdk
