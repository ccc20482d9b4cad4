// The main menu's rewards in the real scenes, through the buttons a player taps: the
// calendar that opens on a first visit, the DAILY TIMER button on the shipped endpoint,
// and the menu's reward handler paying the timer's video.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/store/prefs.h"
#include "engine/ui/ui.h"
#include "game/ads/reward_routes.h"
#include "game/core/station_stats.h"
#include "game/rewards/daily_reward.h"
#include "game/rewards/daily_rewards.h"
#include "game/rewards/daily_rewards_interface.h"
#include "game/rewards/time_manager.h"
#include "scenes/registry.h"
#include "tests/support/real_time_wait.h"
#include "tests/support/runtime_with_endpoint.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;

class MenuRewards : public test_support::RuntimeWithEndpoint {
 protected:
  MenuRewards() { scenes::registerScenes(rt); }

  void menu() {
    ASSERT_TRUE(rt.loadSceneNow("MainMenu"));
    play(0.7);  // the offer panel has opened
  }
  void play(double seconds) { rt.runFor(seconds, kFrame); }
  void tap(const std::string& name) {
    ASSERT_TRUE(ui::EventSystem::get().click(name)) << "could not tap " << name;
    rt.step(kFrame);
  }
  bool calendarShown() const {
    DailyRewardsInterface* w = DailyRewardsInterface::instance.get();
    return w && w->shown();
  }
  std::string label(const std::string& name) const {
    GameObject* go = GameObject::Find(name);
    return go && go->GetComponent<ui::Text>() ? go->GetComponent<ui::Text>()->text : "";
  }
  // The DAILY TIMER button's caption, shown or not.
  std::string timerCaption() const { return timer().timeLabel->text; }
  dailyReward& timer() const { return *FindObjectOfType<dailyReward>(); }
  void settle() {
    play(kFrame);
    ASSERT_TRUE(testsupport::StepUntil(rt, [&] { return !timer().asking(); }));
  }
};

TEST_F(MenuRewards, AFirstVisitOpensTheCalendarWhoseClaimPaysOnce) {
  menu();
  ASSERT_TRUE(calendarShown());
  tap("ButtonClaim");
  EXPECT_EQ(Prefs::GetInt("Coins"), 550) << "the first-run 500 and day 1's 50";
  EXPECT_EQ(StationStats::AllTime().of(CoinSource::Rewards), 50) << "the claim counts as a reward";
  EXPECT_EQ(label("TextReward"), "You Got 50 Cash Reward");
  tap("ButtonCloseReward");
  EXPECT_TRUE(calendarShown()) << "the window stays open";
  EXPECT_EQ(label("TextTimeDue").substr(0, 12), "Come back in");
  tap("ButtonCloseWindow");
  EXPECT_FALSE(calendarShown());

  // The menu underneath works as before; the CALENDAR button brings the window back.
  tap("ShopContinueButton");
  play(0.6);
  tap("CalendarButton");
  EXPECT_TRUE(calendarShown());
  EXPECT_FALSE(ui::EventSystem::get().click("ButtonClaim")) << "nothing more to claim today";
  tap("ButtonCloseWindow");
  EXPECT_EQ(Prefs::GetInt("Coins"), 550);
  EXPECT_EQ(Prefs::GetInt("DailyReward"), 1);
  EXPECT_EQ(Prefs::GetInt("MY_REWARD_KEY"), 50);

  // Back in the menu later in the run: the same calendar, no second window.
  Handle<DailyRewards> calendar(DailyRewards::instance());
  menu();
  EXPECT_EQ(DailyRewards::instance(), calendar.get());
  EXPECT_EQ(FindObjectsOfType<DailyRewards>().size(), 1u);
  EXPECT_FALSE(calendarShown());
}

TEST_F(MenuRewards, TheDoubleClaimIsPaidWhenItsVideoReportsTheReward) {
  menu();
  tap("Button2x");
  EXPECT_EQ(Prefs::GetInt("Coins"), 500) << "nothing before the video";
  ASSERT_TRUE(RewardRoutes::Call(8));
  EXPECT_EQ(Prefs::GetInt("Coins"), 600);
  EXPECT_EQ(label("TextReward"), "You Got 100 Cash Reward");
  EXPECT_EQ(StationStats::AllTime().of(CoinSource::Rewards), 100);
}

TEST_F(MenuRewards, TheDailyTimerButtonClaimsOnTheEndpointsClock) {
  // Today's calendar reward is already taken, so the window stays shut.
  Prefs::SetString("LastRewardTime", "2026-12-24T09:30:00.0000000+01:00");
  Prefs::SetInt("LastReward", 1);
  endpointAt("2026-12-24/10:00:00");
  menu();
  ASSERT_FALSE(calendarShown());
  EXPECT_EQ(timerCaption(), "CLAIM REWARD");
  ASSERT_TRUE(testsupport::StepUntil(rt, [] { return TimeManager::sharedInstance->checks() == 1; }));
  EXPECT_EQ(server.requests(), 1) << "only the time source's own start asks";
  tap("ShopContinueButton");
  play(0.6);
  tap("DailyRewardTimerButton");
  settle();
  EXPECT_EQ(Prefs::GetString("_timer"), "10:00:00");
  EXPECT_EQ(Prefs::GetInt("_date"), 20261224);
  EXPECT_EQ(timerCaption(), "NOT READY");
  EXPECT_FALSE(ui::EventSystem::get().click("DailyRewardTimerButton")) << "a second claim is refused";
  // The video's reward comes back on route 1 to the menu's handler.
  ASSERT_TRUE(RewardRoutes::Call(1));
  EXPECT_EQ(Prefs::GetInt("Coins"), 600);
  EXPECT_EQ(label("MainMenuCashText"), "$600");
  EXPECT_EQ(StationStats::AllTime().of(CoinSource::Rewards), 100);

  // Later the same day, still waiting; the next day, ready at once.
  endpointAt("2026-12-24/21:59:59");
  menu();
  settle();
  EXPECT_EQ(timerCaption(), "NOT READY");
  endpointAt("2026-12-25/00:00:01");
  menu();
  settle();
  EXPECT_EQ(timerCaption(), "CLAIM REWARD");
}

TEST_F(MenuRewards, WithoutTheEndpointTheButtonSaysSoAndPaysNothing) {
  Prefs::SetString("LastRewardTime", "2026-12-24T09:30:00.0000000+01:00");
  Prefs::SetInt("LastReward", 1);
  Prefs::SetString("_timer", "10:00:00");
  Prefs::SetInt("_date", 20261224);
  server.stop();
  menu();
  settle();
  EXPECT_EQ(timerCaption(), "NO CONNECTION");
  EXPECT_EQ(Prefs::GetInt("Coins"), 500);
  EXPECT_EQ(Prefs::GetString("_timer"), "10:00:00");
}

}  // namespace
