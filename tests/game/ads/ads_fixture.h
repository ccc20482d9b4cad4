// Both ad networks on the simulator: a fresh runtime with an in-memory store, loads that
// take exactly one second, a facade and a second network as the splash makes them, and a
// reward route bound to a small recorder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/store/prefs.h"
#include "engine/ui/ui.h"
#include "game/ads/monetiation_manager_network.h"
#include "game/ads/monetization_manager_mediation.h"
#include "game/ads/reward_routes.h"
#include "kits/ad_sdk/ad_sim.h"
#include "kits/ad_sdk/consent.h"
#include "kits/ad_sdk/full_screen_ad.h"

namespace adstest {

using namespace engine;
using ad_sdk::Format;
using ad_sdk::Sdk;

// Stands in for a feature's reward handler.
class RewardRecorder : public Component {
  GS_COMPONENT(RewardRecorder)
 public:
  int rewards = 0;
  void Reward() { ++rewards; }
};
inline GS_METHODS(RewardRecorder, {"Reward", &RewardRecorder::Reward})

class AdsTest : public ::testing::Test {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  AdsTest() {
    Prefs::install(store.get());
    Screen::setSize(1280, 720);
    Input::reset();
    ad_sdk::SimConfig c;
    c.seed = 3;
    c.loadSecondsMin = c.loadSecondsMax = 1.0;
    c.initSeconds = 0.2;
    sim().configure(c);
    MonetiationManagerNetwork::LocalNow = [this] { return clockNow; };
    rt.registerScene("Fixture", [] {});
    rt.loadSceneNow("Fixture");
  }
  ~AdsTest() override {
    MonetiationManagerNetwork::LocalNow = nullptr;
    Prefs::install(nullptr);
  }

  ad_sdk::AdSim& sim() { return rt.service<ad_sdk::AdSim>(); }
  MonetizationManagerMediation& facade() { return AdFacade(); }
  MonetiationManagerNetwork& network() { return *MonetiationManagerNetwork::instance; }

  // The splash's objects; with `allowed` the player has answered the consent form before.
  void makeNetworks(bool allowed = true) {
    if (allowed) Prefs::SetInt(ad_sdk::consent::kAnswerKey, ad_sdk::consent::Allowed);
    GameObject::Create("MonetizationManagerMediation")->AddComponent<MonetizationManagerMediation>();
    GameObject::Create("MonetiationManagerNetwork")->AddComponent<MonetiationManagerNetwork>();
  }
  // Consent, both SDKs started and every first load answered.
  void startAds() {
    makeNetworks();
    play(3);
    ASSERT_TRUE(facade().started());
  }
  RewardRecorder* bindRoute(int route) {
    auto* r = GameObject::Create("Feature")->AddComponent<RewardRecorder>();
    RewardRoutes::Bind(route, r, "Reward");
    return r;
  }
  void play(double seconds) {
    int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) {
      rt.step(kFrame);
      Input::endFrame();
    }
  }
  // A player watching the advert on screen to its end and closing it.
  void watchToTheEnd() {
    play(0.2);
    ASSERT_NE(ad_sdk::FullScreenAd::current(), nullptr) << "no advert is on screen";
    play(sim().config().rewardedSeconds + 0.2);
    close();
  }
  void close() {
    ASSERT_TRUE(ui::EventSystem::get().click("AdCloseButton"));
    play(0.2);
  }
  bool advertShown() const { return ad_sdk::FullScreenAd::current() != nullptr; }

  double clockNow = 1'000'000;
  std::unique_ptr<PrefsStore> store = PrefsStore::inMemory();
  Runtime rt;
};

}  // namespace adstest
