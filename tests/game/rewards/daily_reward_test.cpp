// The daily reward timer against the shipped endpoint on a local port: the first claim
// needs no clock, later ones wait for the endpoint's time, the device clock counts for
// nothing, and an endpoint that cannot tell the time pays nothing and loses no claim.
#include <gtest/gtest.h>

#include <optional>

#include "game/ads/monetization_manager_mediation.h"
#include "game/rewards/daily_reward.h"
#include "game/rewards/time_manager.h"
#include "kits/web/curl_library.h"
#include "kits/tween/tween.h"
#include "tests/game/rewards/rewards_fixture.h"

namespace rewardstest {
namespace {

using time_endpoint::Failure;

class DailyRewardTest : public RewardsTest {
 protected:
  // The menu's part of a scene: the run's time source (unless left out) and the button
  // with a two-hour period. The scene starts at the next frame.
  dailyReward* build(bool withTimeSource = true) {
    if (withTimeSource) {
      time = GameObject::Create("TimeManager")->AddComponent<TimeManager>();
      time->timeoutMs = 500;
    }
    ui::Button* b = button("DailyRewardTimerButton");
    timer = GameObject::Create("DailyRewardTimer")->AddComponent<dailyReward>();
    timer->timerButton = b;
    b->onClick.AddListener(timer, "rewardClicked");
    timer->timeLabel = text("DailyRewardTimerLabel", &b->transform());
    timer->hours = 2;
    rt.step(1.0f / 60);
    return timer;
  }
  // A later start of the menu: the scene goes, the time source stays.
  dailyReward* restart() {
    rt.registerScene("Again", [] {});
    rt.loadSceneNow("Again");
    return build(false);
  }
  // Steps until the button's time check has its answer.
  void settle() {
    ASSERT_TRUE(stepUntil([&] { return !timer->asking(); }));
  }
  bool enabled() const { return timer->timerButton->interactable; }
  std::string caption() const { return timer->timeLabel->text; }
  void claimAt(const char* endpoint) {
    endpointAt(endpoint);
    ASSERT_TRUE(enabled());
    timer->timerButton->onClick.Invoke();
    settle();
  }

  TimeManager* time = nullptr;
  dailyReward* timer = nullptr;
};

TEST_F(DailyRewardTest, FirstStartIsEnabledWithoutAskingTheEndpoint) {
  build(false);
  EXPECT_TRUE(enabled());
  EXPECT_EQ(caption(), "CLAIM REWARD");
  EXPECT_TRUE(tween::IsTweening(&timer->timerButton->gameObject())) << "a claimable button shakes";
  rt.stepFrames(30, 1.0f / 60);
  EXPECT_EQ(server.requests(), 0);
  EXPECT_FALSE(timer->checking());
}

TEST_F(DailyRewardTest, AClaimWaitsForItsPeriodByTheEndpointsClock) {
  build();
  claimAt("2026-12-24/10:00:00");
  EXPECT_EQ(Prefs::GetString("_timer"), "10:00:00");
  EXPECT_EQ(Prefs::GetInt("_date"), 20261224);
  EXPECT_FALSE(enabled());
  EXPECT_EQ(caption(), "NOT READY");
  EXPECT_EQ(AdFacade().adId, 1) << "the claim's video pays on route 1";

  endpointAt("2026-12-24/11:30:00");
  restart();
  EXPECT_FALSE(enabled()) << "disabled while the check runs";
  settle();
  EXPECT_FALSE(enabled());
  EXPECT_EQ(caption(), "NOT READY");
  EXPECT_FLOAT_EQ(timer->_value, 0.25f);
  EXPECT_EQ(timer->_remainingTime, std::chrono::minutes(30));

  endpointAt("2026-12-24/11:59:59");
  timer->CheckTime();
  settle();
  EXPECT_FALSE(enabled());

  endpointAt("2026-12-24/12:00:00");
  timer->CheckTime();
  settle();
  EXPECT_TRUE(enabled());
  EXPECT_EQ(caption(), "CLAIM REWARD");
  EXPECT_EQ(Prefs::GetString("_timer"), "10:00:00") << "the claim is kept until the next one";
}

TEST_F(DailyRewardTest, TheCountdownHandsOverToTheEndpointWhenItRunsOut) {
  Prefs::SetString("_timer", "10:00:00");
  Prefs::SetInt("_date", 20261224);
  endpointAt("2026-12-24/11:30:00");
  build();
  settle();
  int asked = server.requests();
  // Half an hour of frames; meanwhile the endpoint's clock reaches noon.
  endpointAt("2026-12-24/12:00:00");
  for (int i = 0; i < 1790; ++i) rt.step(1.0f);
  EXPECT_FALSE(enabled());
  EXPECT_EQ(server.requests(), asked) << "no check before the period has run down";
  for (int i = 0; i < 20; ++i) rt.step(1.0f);
  settle();
  EXPECT_GT(server.requests(), asked);
  EXPECT_TRUE(enabled());
}

TEST_F(DailyRewardTest, ALaterDayIsReadyAtOnceAndAnEarlierOneChangesNothing) {
  Prefs::SetString("_timer", "23:00:00");
  Prefs::SetInt("_date", 20261224);
  endpointAt("2026-12-25/00:30:00");
  build();
  settle();
  EXPECT_TRUE(enabled());

  endpointAt("2026-12-23/23:30:00");
  restart();
  settle();
  EXPECT_FALSE(enabled());
  EXPECT_EQ(Prefs::GetString("_timer"), "23:00:00");
  EXPECT_EQ(Prefs::GetInt("_date"), 20261224);
}

TEST_F(DailyRewardTest, TheDeviceClockCountsForNothing) {
  build();
  claimAt("2026-12-24/10:00:00");
  endpointAt("2026-12-24/11:30:00");
  device.advance(3 * 24 * 3600.0);  // the player sets the phone three days on
  restart();
  settle();
  EXPECT_FALSE(enabled());
  EXPECT_FLOAT_EQ(timer->_value, 0.25f);
  device.advance(-10 * 24 * 3600.0);
  timer->CheckTime();
  settle();
  EXPECT_FLOAT_EQ(timer->_value, 0.25f);
}

// Whatever goes wrong with the endpoint, or with the machine's web library: no crash, no
// reward, the stored claim kept, the button in its own words, and a new check after the
// retry interval.
struct FailCase {
  const char* name;
  Failure failure;
  bool stopped;                     // nothing listens at all
  const char* library = nullptr;    // a web library to load in place of libcurl
};

class DailyRewardFailure : public DailyRewardTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(DailyRewardFailure, PaysNothingKeepsTheClaimAndTriesAgain) {
  Prefs::SetString("_timer", "10:00:00");
  Prefs::SetInt("_date", 20261224);
  Prefs::SetInt("Coins", 500);
  endpointAt("2026-12-25/11:00:00");
  endpointFails(GetParam().failure);
  std::string address = server.url();
  if (GetParam().stopped) server.stop();
  std::optional<web::ScopedCurlLibraryName> library;
  if (GetParam().library) library.emplace(GetParam().library);
  build();
  settle();
  EXPECT_TRUE(timer->timeUnavailable());
  EXPECT_FALSE(enabled());
  EXPECT_EQ(caption(), "NO CONNECTION");
  EXPECT_FALSE(time->timeKnown());
  EXPECT_EQ(time->getCurrentDateNow(), 0);
  EXPECT_EQ(Prefs::GetString("_timer"), "10:00:00");
  EXPECT_EQ(Prefs::GetInt("_date"), 20261224);
  EXPECT_EQ(Prefs::GetInt("Coins"), 500);
  if (GetParam().library) {
    EXPECT_EQ(server.requests(), 0);
  }

  // The endpoint (or the library) comes back; the next try finds the later day.
  library.reset();
  if (GetParam().stopped) {
    ASSERT_TRUE(server.start("127.0.0.1", std::stoi(address.substr(address.rfind(':') + 1))));
  }
  endpointFails(Failure::None);
  for (int i = 0; i < 29; ++i) rt.step(1.0f);
  EXPECT_FALSE(enabled()) << "retried too soon";
  rt.step(1.0f);
  EXPECT_TRUE(timer->asking());
  settle();
  EXPECT_TRUE(enabled());
  EXPECT_EQ(caption(), "CLAIM REWARD");
  EXPECT_EQ(Prefs::GetInt("Coins"), 500);
}

INSTANTIATE_TEST_SUITE_P(Modes, DailyRewardFailure,
                         ::testing::Values(FailCase{"NoReply", Failure::NoReply, false},
                                           FailCase{"WrongForm", Failure::WrongForm, false},
                                           FailCase{"Slow", Failure::Slow, false},
                                           FailCase{"ServerError", Failure::ServerError, false},
                                           FailCase{"NothingListening", Failure::None, true},
                                           FailCase{"NoWebLibrary", Failure::None, false, "libcurl-absent.so.4"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyRewardTest, AClaimMadeWhileTheEndpointIsDownStartsWhenItAnswers) {
  build();
  endpointAt("2026-12-24/10:00:00");
  endpointFails(Failure::WrongForm);
  timer->timerButton->onClick.Invoke();
  settle();
  EXPECT_TRUE(timer->timeUnavailable());
  EXPECT_EQ(Prefs::GetString("_timer"), "Standby");
  EXPECT_FALSE(enabled());

  endpointAt("2026-12-24/10:05:00");
  endpointFails(Failure::None);
  for (int i = 0; i < 31; ++i) rt.step(1.0f);
  settle();
  EXPECT_EQ(Prefs::GetString("_timer"), "10:05:00");
  EXPECT_EQ(Prefs::GetInt("_date"), 20261224);
  EXPECT_FALSE(enabled());
  EXPECT_EQ(caption(), "NOT READY");
}

TEST_F(DailyRewardTest, TheTimeSourceIsOneForTheRun) {
  build();
  auto* second = GameObject::Create("TimeManager")->AddComponent<TimeManager>();
  Handle<TimeManager> copy(second);
  rt.step(1.0f / 60);
  rt.step(1.0f / 60);
  EXPECT_FALSE(copy) << "a second time source ends itself";
  EXPECT_EQ(TimeManager::sharedInstance.get(), time);
  restart();
  EXPECT_EQ(TimeManager::sharedInstance.get(), time) << "it outlives the scene";
}

}  // namespace
}  // namespace rewardstest
