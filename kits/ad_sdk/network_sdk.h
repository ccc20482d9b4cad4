// The simulated second ad network: an initialise call, and full-screen adverts that are
// loaded as objects (interstitial, rewarded, rewarded interstitial, app open), each with
// its own events, shown once and then destroyed by their holder. Also the application's
// foreground/background notifications, which the desktop feeds from window focus.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/runtime.h"
#include "kits/ad_sdk/ad_sim.h"
#include "kits/ad_sdk/event.h"

namespace ad_sdk::net {

struct AdRequest {};
struct AdError {
  std::string message;
  const std::string& GetMessage() const { return message; }
};
struct ResponseInfo {
  std::string text;
  const std::string& ToString() const { return text; }
};
struct AdValue {
  std::int64_t Value = 0;  // micros of the currency
  std::string CurrencyCode = "USD";
};
struct Reward {
  std::string Type = "reward";
  double Amount = 1;
};

// The SDK as a whole.
class NetworkAds : public engine::System {
 public:
  explicit NetworkAds(engine::Runtime& rt) : rt_(rt) {}
  static NetworkAds& get();

  // Completes after the SDK's start-up time; a second call completes too.
  static void Initialize(std::function<void()> done);
  static bool IsInitialized() { return get().initialized_; }
  static void SetPauseAppWhileFullScreen(bool on) { get().pauseWhileFullScreen_ = on; }
  static void SetEventsOnGameThread(bool on) { get().eventsOnGameThread_ = on; }
  bool eventsOnGameThread() const { return eventsOnGameThread_; }

 private:
  engine::Runtime& rt_;
  bool initialized_ = false;
  bool pauseWhileFullScreen_ = false;
  bool eventsOnGameThread_ = false;
};

// One loaded advert. Its events are raised between frames.
class FullScreenAdvert : public std::enable_shared_from_this<FullScreenAdvert> {
 public:
  virtual ~FullScreenAdvert() = default;
  bool CanShowAd() const { return !shown_ && !destroyed_; }
  void Destroy() { destroyed_ = true; }
  bool destroyed() const { return destroyed_; }
  const ResponseInfo& GetResponseInfo() const { return response_; }

  Event<AdValue> OnAdPaid;
  Event<> OnAdImpressionRecorded, OnAdClicked, OnAdFullScreenContentOpened, OnAdFullScreenContentClosed;
  Event<AdError> OnAdFullScreenContentFailed;

 protected:
  FullScreenAdvert(Format f, std::uint64_t serial, std::string unit);
  void present(std::function<void(Reward)> onReward);
  template <class T>
  static void loadAs(Format f, const std::string& unit,
                     std::function<void(std::shared_ptr<T>, std::optional<AdError>)> done);

 private:
  Format format_;
  std::uint64_t serial_;
  ResponseInfo response_;
  bool shown_ = false;
  bool destroyed_ = false;
};

class InterstitialAd : public FullScreenAdvert {
 public:
  using Loaded = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
  static void Load(const std::string& unit, const AdRequest& request, Loaded done);
  void Show() { present({}); }
  InterstitialAd(std::uint64_t serial, std::string unit) : FullScreenAdvert(Format::Interstitial, serial, std::move(unit)) {}
};

class RewardedAd : public FullScreenAdvert {
 public:
  using Loaded = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;
  static void Load(const std::string& unit, const AdRequest& request, Loaded done);
  void Show(std::function<void(Reward)> onReward) { present(std::move(onReward)); }
  RewardedAd(std::uint64_t serial, std::string unit) : FullScreenAdvert(Format::Rewarded, serial, std::move(unit)) {}
};

class RewardedInterstitialAd : public FullScreenAdvert {
 public:
  using Loaded = std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<AdError>)>;
  static void Load(const std::string& unit, const AdRequest& request, Loaded done);
  void Show(std::function<void(Reward)> onReward) { present(std::move(onReward)); }
  RewardedInterstitialAd(std::uint64_t serial, std::string unit)
      : FullScreenAdvert(Format::RewardedInterstitial, serial, std::move(unit)) {}
};

class AppOpenAd : public FullScreenAdvert {
 public:
  using Loaded = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)>;
  static void Load(const std::string& unit, const AdRequest& request, Loaded done);
  void Show() { present({}); }
  AppOpenAd(std::uint64_t serial, std::string unit) : FullScreenAdvert(Format::AppOpen, serial, std::move(unit)) {}
};

enum class AppState { Foreground, Background };
const char* appStateName(AppState s);

// The application's state changes; the desktop's window loop raises them on focus.
class AppStateNotifier : public engine::System {
 public:
  explicit AppStateNotifier(engine::Runtime&) {}
  static Event<AppState>& AppStateChanged();
  static void notify(AppState state);

 private:
  Event<AppState> changed_;
};

}  // namespace ad_sdk::net
