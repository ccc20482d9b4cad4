// The simulated ad server.
#include "kits/ad_sdk/ad_sim.h"

#include <algorithm>

namespace ad_sdk {

// Answers ad loads in place of a network, timed by the engine's real clock. A load is logged,
// numbered and decided at once: a queued failure comes first, then the switched-off error, then a
// seeded draw against the fill rate. The answer then waits in timers_ for a random latency until
// update delivers it. Logs, queued failures and holds are kept separately for each pair of SDK and
// format.
const char* formatName(Format f) {
  switch (f) {
    case Format::Interstitial: return "interstitial";
    case Format::Rewarded: return "rewarded";
    case Format::RewardedInterstitial: return "rewarded interstitial";
    case Format::AppOpen: return "app open";
    case Format::Banner: return "banner";
  }
  return "?";
}

// Starts switched off: until configure enables it, a load with no queued failure ends in
// NETWORK_ERROR.
AdSim::AdSim(engine::Runtime& rt) : rt_(rt), rng_(config_.seed) { config_.enabled = false; }

AdSim& AdSim::get() { return engine::Runtime::current().service<AdSim>(); }

// Reseeding makes the same config and order of calls repeat the same draws; pending timers, queued
// failures and holds are left alone.
void AdSim::configure(const SimConfig& config) {
  config_ = config;
  rng_.seed(config.seed);
}

double AdSim::uniform(double lo, double hi) {
  // Equal or reversed bounds give lo without using up a draw.
  if (hi <= lo) return lo;
  return std::uniform_real_distribution<double>(lo, hi)(rng_);
}

void AdSim::after(double seconds, std::function<void()> fn) {
  timers_.push_back({rt_.clock().realNow + engine::toMicros(std::max(0.0, seconds)), nextSeq_++, std::move(fn)});
}

void AdSim::load(Sdk sdk, Format format, std::function<void(const LoadOutcome&)> done) {
  loads_[key(sdk, format)].push_back(engine::toSeconds(rt_.clock().realNow));
  LoadOutcome out;
  out.serial = nextSerial_++;
  auto& forced = loadFailures_[key(sdk, format)];
  if (!forced.empty()) {
    out.failure = forced.front();
    forced.pop_front();
  } else if (!config_.enabled) {
    out.failure = {Failure::Kind::Error, "NETWORK_ERROR", "Ads are switched off"};
  } else {
    // Draw even when the fill rate is 1, so a run's later draws do not depend on it.
    out.filled = uniform(0, 1) < config_.fillRate || config_.fillRate >= 1;
  }
  if (out.filled) out.advertiser = advertFor(out.serial).title;
  // Failures get a latency too, and even a latency of zero goes through timers_, so done is never
  // called from inside load.
  double latency = uniform(config_.loadSecondsMin, config_.loadSecondsMax);
  auto answer = [this, latency, done = std::move(done), out] { after(latency, [done, out] { done(out); }); };
  if (holding_[key(sdk, format)]) {
    held_[key(sdk, format)].push_back(std::move(answer));
    return;
  }
  answer();
}

void AdSim::holdLoads(Sdk sdk, Format format, bool held) {
  holding_[key(sdk, format)] = held;
  if (held) return;
  // A held answer starts its latency only on release: one with 2 seconds, held for 10, arrives 2
  // seconds after the release.
  auto waiting = std::move(held_[key(sdk, format)]);
  held_[key(sdk, format)].clear();
  for (auto& answer : waiting) answer();
}

void AdSim::failNextLoads(Sdk sdk, Format format, int count, Failure failure) {
  for (int i = 0; i < count; ++i) loadFailures_[key(sdk, format)].push_back(failure);
}

void AdSim::failNextShow(Sdk sdk, Format format, Failure failure) {
  showFailures_[key(sdk, format)].push_back(std::move(failure));
}

std::optional<Failure> AdSim::takeShowFailure(Sdk sdk, Format format) {
  auto& q = showFailures_[key(sdk, format)];
  if (q.empty()) return std::nullopt;
  Failure f = q.front();
  q.pop_front();
  return f;
}

const HouseAdvert& AdSim::advertFor(std::uint64_t serial) const {
  static const HouseAdvert plain{"A GOOD GAME", "Thanks for watching", {0.2f, 0.45f, 0.8f, 1}};
  if (adverts_.empty()) return plain;
  // Serials cycle through the list: with 3 adverts, serial 7 gets entry 1.
  return adverts_[serial % adverts_.size()];
}

int AdSim::loadsRequested(Sdk sdk, Format format) const {
  auto it = loads_.find(key(sdk, format));
  return it == loads_.end() ? 0 : static_cast<int>(it->second.size());
}

std::vector<double> AdSim::loadTimes(Sdk sdk, Format format) const {
  auto it = loads_.find(key(sdk, format));
  return it == loads_.end() ? std::vector<double>{} : it->second;
}

void AdSim::update() {
  // Answers that come due now run in the order they were asked; answers they ask for
  // wait for a later frame.
  engine::Micros now = rt_.clock().realNow;
  // Due timers leave timers_ before the first callback runs, because a callback may call after and
  // grow timers_ during the loop.
  std::vector<Timer> due;
  auto split = std::stable_partition(timers_.begin(), timers_.end(), [now](const Timer& t) { return t.due > now; });
  std::move(split, timers_.end(), std::back_inserter(due));
  timers_.erase(split, timers_.end());
  std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (Timer& t : due) t.fn();
}

}  // namespace ad_sdk
