// The simulated ad server behind both SDKs: answers loads after a seeded latency with a
// seeded fill, on the runtime's unscaled clock (ads load and play while the game is
// paused), and fails on demand for tests. One per runtime; its answers arrive between
// frames, after the components' Update.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "kits/ad_sdk/sim_config.h"

namespace ad_sdk {

enum class Format { Interstitial, Rewarded, RewardedInterstitial, AppOpen, Banner };
enum class Sdk { Mediation, Network };
const char* formatName(Format f);

struct Failure {
  enum class Kind { Error, Empty };  // Empty: an answer with neither an advert nor an error
  Kind kind = Kind::Error;
  std::string code = "NO_FILL";
  std::string message = "No fill";
};

// What a shown advert promotes; the game supplies adverts for its own features.
struct HouseAdvert {
  std::string title;
  std::string line;
  engine::Color colour{0.2f, 0.45f, 0.8f, 1};
};

class AdSim : public engine::System {
 public:
  explicit AdSim(engine::Runtime& rt);
  // The simulator of the current runtime.
  static AdSim& get();

  // Until configured the networks are off.
  void configure(const SimConfig& config);  // reseeds
  bool on() const { return config_.enabled; }
  const SimConfig& config() const { return config_; }

  // Runs `fn` once `seconds` of unscaled time have passed, between frames.
  void after(double seconds, std::function<void()> fn);

  struct LoadOutcome {
    bool filled = false;
    Failure failure;     // when not filled
    std::uint64_t serial = 0;
    std::string advertiser;  // the title of the house advert it carries
  };
  // A load of one advert: the answer comes after the latency.
  void load(Sdk sdk, Format format, std::function<void(const LoadOutcome&)> done);

  // The next `count` loads of that kind fail with `failure`.
  void failNextLoads(Sdk sdk, Format format, int count, Failure failure = {});
  // The next show of that kind fails to open with `failure`.
  void failNextShow(Sdk sdk, Format format, Failure failure);
  std::optional<Failure> takeShowFailure(Sdk sdk, Format format);

  void setHouseAdverts(std::vector<HouseAdvert> adverts) { adverts_ = std::move(adverts); }
  const HouseAdvert& advertFor(std::uint64_t serial) const;

  // While held, loads of that kind get no answer (a network that does not respond); the
  // release answers them, each after its latency from then.
  void holdLoads(Sdk sdk, Format format, bool held);

  int loadsRequested(Sdk sdk, Format format) const;
  // When each load of that kind was asked for, in seconds of the unscaled clock.
  std::vector<double> loadTimes(Sdk sdk, Format format) const;
  int pendingAnswers() const { return static_cast<int>(timers_.size()); }

  void update() override;

 private:
  using Key = std::pair<int, int>;
  static Key key(Sdk s, Format f) { return {static_cast<int>(s), static_cast<int>(f)}; }
  double uniform(double lo, double hi);

  engine::Runtime& rt_;
  SimConfig config_;
  std::mt19937_64 rng_;
  struct Timer {
    engine::Micros due;
    std::uint64_t seq;
    std::function<void()> fn;
  };
  std::vector<Timer> timers_;
  std::uint64_t nextSeq_ = 1;
  std::uint64_t nextSerial_ = 1;
  std::map<Key, std::deque<Failure>> loadFailures_;
  std::map<Key, std::deque<Failure>> showFailures_;
  std::map<Key, std::vector<double>> loads_;
  std::map<Key, std::vector<std::function<void()>>> held_;
  std::map<Key, bool> holding_;
  std::vector<HouseAdvert> adverts_;
};

}  // namespace ad_sdk
