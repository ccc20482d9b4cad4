// The simulated mediation SDK: started with a key, it keeps one interstitial, rewarded
// video and rewarded interstitial per ad unit, reports every step as an event, shows them
// full screen, and places banners in their strips. Events come between frames.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/core/runtime.h"
#include "kits/ad_sdk/ad_sim.h"
#include "kits/ad_sdk/banner_view.h"
#include "kits/ad_sdk/event.h"

namespace ad_sdk {

struct ErrorInfo {
  std::string code;  // the error code's name, e.g. "NO_FILL"
  std::string message;
};
struct AdInfo {
  std::string adUnit;
  std::string advertiser;
  double revenue = 0;
};
struct RewardInfo {
  std::string label = "reward";
  int amount = 1;
};

class MediationSdk : public engine::System {
 public:
  explicit MediationSdk(engine::Runtime& rt);
  static MediationSdk& get();

  void SetSdkKey(std::string key) { key_ = std::move(key); }
  void InitializeSdk();
  bool IsInitialized() const { return initialized_; }
  Event<> onSdkInitialized;

  struct FullScreenEvents {
    Event<std::string, AdInfo> onLoaded;
    Event<std::string, ErrorInfo> onLoadFailed;
    Event<std::string, AdInfo> onDisplayed, onClicked, onHidden, onRevenuePaid;
    Event<std::string, ErrorInfo, AdInfo> onDisplayFailed;
    Event<std::string, RewardInfo, AdInfo> onReceivedReward;
  };
  FullScreenEvents interstitial, rewarded, rewardedInterstitial;
  FullScreenEvents& events(Format f);

  // Interstitial, Rewarded or RewardedInterstitial. A load while one is loading or ready
  // does nothing; before the SDK is initialised it fails.
  void Load(Format f, const std::string& unit);
  bool IsReady(Format f, const std::string& unit) const;
  void Show(Format f, const std::string& unit);

  struct BannerEvents {
    Event<std::string, AdInfo> onLoaded, onClicked, onRevenuePaid, onExpanded, onCollapsed;
    Event<std::string, ErrorInfo> onLoadFailed;
  };
  BannerEvents banner;
  void CreateBanner(const std::string& unit, BannerPlace place);
  void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value);
  void SetBannerWidth(const std::string& unit, float width);
  void ShowBanner(const std::string& unit);
  void HideBanner(const std::string& unit);
  // On the player's screen now (created, loaded and asked to show).
  bool BannerOnScreen(const std::string& unit) const;

  void sceneUnloaded() override {}

 private:
  enum class State { Empty, Loading, Ready, Showing };
  struct Slot {
    State state = State::Empty;
    AdInfo info;
    std::uint64_t serial = 0;
  };
  struct Banner {
    BannerPlace place = BannerPlace::TopCenter;
    float width = 320;
    bool loaded = false;
    bool loading = false;
    bool wanted = false;
    std::uint64_t serial = 0;
    std::map<std::string, std::string> extras;
  };
  using SlotKey = std::pair<int, std::string>;
  void loadBanner(const std::string& unit);
  void placeBanner(const std::string& unit);

  engine::Runtime& rt_;
  std::string key_;
  bool initialized_ = false;
  bool initializing_ = false;
  std::map<SlotKey, Slot> slots_;
  std::map<std::string, Banner> banners_;
};

}  // namespace ad_sdk
