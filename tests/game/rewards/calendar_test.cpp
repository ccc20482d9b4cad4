// The daily reward calendar with the device clock injected: the six timing cases, driven
// through the window's own buttons, each "reopen" a fresh start of the calendar.
#include <gtest/gtest.h>

#include "game/ads/monetization_manager_mediation.h"
#include "game/ads/reward_routes.h"
#include "game/rewards/daily_reward_ui.h"
#include "game/rewards/daily_rewards.h"
#include "game/rewards/daily_rewards_interface.h"
#include "game/rewards/integration_daily_rewards.h"
#include "tests/game/rewards/rewards_fixture.h"

namespace rewardstest {
namespace {

// Plays the seven-day cycle on a window built in code, clicking its buttons and reading the
// outcome from the calendar, the cards and Prefs. Each open() replaces the window and calendar,
// while Prefs and the device clock carry over, and that is how a claim reaches the next start. A
// starting calendar weighs the saved claim time against the clock to choose the day on offer; a
// claim then pays coins and saves the new day and time. open() has to come before claim(),
// states() or any use of the window and calendar pointers.
constexpr int kCycle[] = {50, 100, 150, 200, 250, 300, 500};

class CalendarTest : public RewardsTest {
 protected:
  // The window with its calendar and seven cards; it starts at the next frame.
  DailyRewardsInterface* open() {
    // The old window must be gone before the new calendar is added, because a second DailyRewards
    // alive beside the first is removed.
    if (windowObject) DestroyImmediate(windowObject.get());
    GameObject* go = GameObject::Create("DailyRewardsWindow");
    auto* c = go->AddComponent<ui::Canvas>();
    go->AddComponent<ui::RectTransform>();
    calendar = go->AddComponent<DailyRewards>();
    // One reward per day in cycle order, matched by the seven cards made below: index 0 is day 1.
    for (int coins : kCycle) calendar->rewards.push_back({"Coins", "coins", coins, ui::MakeSolid("coin", 4, 4)});
    window = go->AddComponent<DailyRewardsInterface>();
    go->AddComponent<IntegrationDailyRewards>();
    window->canvas = c;
    Transform& t = go->transform();
    window->dailyRewardPrefabParent = widget("Cards", &t);
    for (size_t i = 0; i < std::size(kCycle); ++i) {
      GameObject* card = widget("Card" + std::to_string(i + 1), &window->dailyRewardPrefabParent->transform());
      auto* ui = card->AddComponent<DailyRewardUI>();
      ui->imageRewardBackground = image("Back", &card->transform());
      ui->imageReward = image("Picture", &card->transform());
      ui->hoverImage = image("Hover", &card->transform());
      ui->textDay = text("Day", &card->transform());
      ui->textReward = text("Amount", &card->transform());
    }
    window->panelReward = widget("RewardPanel", &t);
    // Hidden at first, so finding it active after a claim shows that the claim opened it.
    window->panelReward->SetActive(false);
    window->textReward = text("RewardText", &window->panelReward->transform());
    window->imageReward = image("RewardPicture", &window->panelReward->transform());
    window->buttonCloseReward = button("CloseReward", &window->panelReward->transform());
    window->buttonClaim = button("Claim", &t);
    window->Button2x = button("Claim2x", &t);
    window->buttonClose = button("Close", &t);
    window->buttonCloseWindow = button("CloseWindow", &t);
    window->textTimeDue = text("TimeDue", &t);
    window->rewardBtnText = text("RewardButtonText", &t);
    windowObject = go;
    // All the wiring above has to be in place by now, since this frame starts the window.
    rt.step(1.0f / 60);
    return window;
  }
  void claim() { window->buttonClaim->onClick.Invoke(); }
  // Takes a fresh copy on each call, indexed from 0, so states()[1] is the card of day 2.
  std::vector<DailyRewardState> states() const {
    std::vector<DailyRewardState> out;
    for (auto& c : window->dailyRewardsUI) out.push_back(c->state);
    return out;
  }
  // Tells whether a button is switched on, unlike window->shown(), which is about the whole
  // window.
  bool shown(const Handle<ui::Button>& b) const { return b->gameObject().activeSelf(); }
  // A claim at `claimAt`, then a fresh start `hoursLater`.
  void claimThenReopen(Micros claimAt, double hoursLater) {
    // The clock is set before opening so that the claim is stamped with this moment.
    device.set(claimAt);
    open();
    claim();
    device.advance(hoursLater * 3600);
    // A new calendar has to find the claim in Prefs; nothing is handed over from the old one.
    open();
  }

  // The handle turns false once its object is destroyed, which lets open() test it; the two raw
  // pointers below do not, and are valid until the next open().
  Handle<GameObject> windowObject;
  DailyRewards* calendar = nullptr;
  DailyRewardsInterface* window = nullptr;
};

TEST_F(CalendarTest, FirstStartOffersDayOneAndOpensTheWindow) {
  open();
  // Days count from 1 here, and 0 means that nothing is due.
  EXPECT_EQ(calendar->availableReward, 1);
  EXPECT_TRUE(window->shown());
  ASSERT_EQ(window->dailyRewardsUI.size(), 7u);
  EXPECT_EQ(window->dailyRewardsUI[0]->state, DailyRewardState::UNCLAIMED_AVAILABLE);
  EXPECT_TRUE(window->dailyRewardsUI[0]->hoverImage->gameObject().activeSelf());
  EXPECT_EQ(window->dailyRewardsUI[0]->textDay->text, "Day 1");
  EXPECT_EQ(window->dailyRewardsUI[6]->textReward->text, "500");
  EXPECT_TRUE(shown(window->buttonClaim));
  EXPECT_TRUE(shown(window->Button2x));
  EXPECT_FALSE(shown(window->buttonCloseWindow));
  EXPECT_EQ(window->textTimeDue->text, "You can claim your reward!");
  EXPECT_EQ(window->rewardBtnText->text, "Get Reward");

  Prefs::SetInt("Coins", 500);
  claim();
  EXPECT_EQ(Prefs::GetInt("Coins"), 550);
  EXPECT_EQ(Prefs::GetInt("LastReward"), 1);
  EXPECT_EQ(Prefs::GetInt("DailyReward"), 1);
  EXPECT_EQ(Prefs::GetInt("MY_REWARD_KEY"), 50);
  // The claim's local moment (its first frame's tick included) with the offset.
  EXPECT_EQ(Prefs::GetString("LastRewardTime").substr(0, 20), "2026-12-24T10:00:00.");
  // The date, time and point fill characters 0 to 19 and seven digits of fraction fill 20 to 26,
  // so the offset starts at 27.
  EXPECT_EQ(Prefs::GetString("LastRewardTime").substr(27), "+01:00");
  EXPECT_TRUE(window->panelReward->activeSelf());
  EXPECT_EQ(window->textReward->text, "You Got 50 Cash Reward");
  EXPECT_EQ(window->dailyRewardsUI[0]->state, DailyRewardState::CLAIMED);
  EXPECT_FALSE(shown(window->buttonClaim));
  EXPECT_TRUE(shown(window->buttonCloseWindow));

  // A second claim the same day pays nothing.
  window->OnClaim();
  // The claim button is hidden by now, so OnClaim was called directly to show that the method
  // itself refuses.
  EXPECT_EQ(Prefs::GetInt("Coins"), 550);
  EXPECT_EQ(Prefs::GetInt("DailyReward"), 1);

  window->buttonCloseReward->onClick.Invoke();
  EXPECT_FALSE(window->panelReward->activeSelf());
  EXPECT_TRUE(window->shown()) << "the window stays open after the reward panel";
  window->buttonCloseWindow->onClick.Invoke();
  EXPECT_FALSE(window->shown());
}

TEST_F(CalendarTest, TwelveHoursLaterNothingIsDueAndTheCountdownShowsTheRest) {
  claimThenReopen(at(2026, 12, 24, 19), 12);  // 20:00 local, then 08:00 the next morning
  EXPECT_EQ(calendar->availableReward, 0);
  EXPECT_FALSE(window->shown());
  // A reward falls due 24 hours after the last claim, and 12 of them have passed.
  EXPECT_EQ(window->rewardBtnText->text, "12:00:00");
  EXPECT_EQ(window->textTimeDue->text, "Come back in 12:00:00 for your next reward");
  // The calendar's own clock runs on with the frames.
  for (int i = 0; i < 60; ++i) rt.step(1.0f);
  // Sixty frames of one second each take a minute off 12:00:00.
  EXPECT_EQ(window->rewardBtnText->text, "11:59:00");
}

TEST_F(CalendarTest, ThirtyHoursLaterTheNextDayIsDue) {
  // Thirty hours is past the 24 that a reward needs, yet short of the 50 that break the cycle in
  // the next test.
  claimThenReopen(at(2026, 12, 24, 19), 30);
  EXPECT_EQ(calendar->availableReward, 2);
  EXPECT_TRUE(window->shown());
  EXPECT_EQ(states()[0], DailyRewardState::CLAIMED);
  EXPECT_EQ(states()[1], DailyRewardState::UNCLAIMED_AVAILABLE);
  EXPECT_EQ(states()[2], DailyRewardState::UNCLAIMED_UNAVAILABLE);
}

TEST_F(CalendarTest, FiftyHoursLaterTheCycleStartsAgain) {
  // Starting in mid-cycle makes the return to day 1 a visible reset rather than an ordinary first
  // start.
  Prefs::SetInt("LastReward", 3);
  claimThenReopen(at(2026, 12, 24, 19), 50);  // the claim of day 4, then a missed day
  EXPECT_EQ(calendar->availableReward, 1);
  EXPECT_EQ(calendar->lastReward, 0);
  EXPECT_EQ(states()[0], DailyRewardState::UNCLAIMED_AVAILABLE);
  // Here d is a card index, so a failure prints d + 1, the day number.
  for (size_t d = 1; d < 7; ++d) EXPECT_EQ(states()[d], DailyRewardState::UNCLAIMED_UNAVAILABLE) << d + 1;
}

TEST_F(CalendarTest, AfterTheCycleTheLastDayIsOfferedAgain) {
  // Day 7 was claimed yesterday at 20:00; 30 hours on.
  Prefs::SetInt("LastReward", 7);
  // 20:00 at +01:00 is the same moment as the 19:00 passed to at() below, which makes the gap
  // exactly 30 hours.
  Prefs::SetString("LastRewardTime", "2026-12-24T20:00:00.0000000+01:00");
  device.set(at(2026, 12, 24, 19) + toMicros(30 * 3600.0));
  open();
  // The day stays at 7: it neither runs on to 8 nor wraps round to 1.
  EXPECT_EQ(calendar->availableReward, 7);
  EXPECT_EQ(states()[6], DailyRewardState::UNCLAIMED_AVAILABLE);
  Prefs::SetInt("Coins", 0);
  claim();
  EXPECT_EQ(Prefs::GetInt("Coins"), 500);
  EXPECT_EQ(window->textReward->text, "You Got 500 Cash Reward");
}

TEST_F(CalendarTest, TheDoubleClaimPaysTwiceAfterTheVideo) {
  open();
  Prefs::SetInt("Coins", 0);
  // The click merely asks for a video on route 8; the coins wait until that route is called.
  window->Button2x->onClick.Invoke();
  EXPECT_EQ(AdFacade().adId, 8);
  EXPECT_EQ(Prefs::GetInt("Coins"), 0) << "nothing before the video's reward";
  ASSERT_TRUE(RewardRoutes::Call(8));  // the video was watched
  // Day 1 pays 50, doubled to 100.
  EXPECT_EQ(Prefs::GetInt("Coins"), 100);
  EXPECT_EQ(window->textReward->text, "You Got 100 Cash Reward");
  // If the flag stayed set, the next ordinary claim would be doubled too.
  EXPECT_FALSE(window->is2XReward);
  // A late second reward finds nothing to claim and leaves no double for tomorrow.
  RewardRoutes::Call(8);
  EXPECT_EQ(Prefs::GetInt("Coins"), 100);
  EXPECT_FALSE(window->is2XReward);
  device.advance(30 * 3600.0);
  open();
  claim();
  // 100 from the first day plus 100 for day 2; a leftover double would have made it 300.
  EXPECT_EQ(Prefs::GetInt("Coins"), 200) << "day 2 pays its own 100, not double";
}

TEST_F(CalendarTest, AnUnreadableClaimTimeStartsTheCycleAgain) {
  Prefs::SetInt("LastReward", 4);
  Prefs::SetString("LastRewardTime", "yesterday-ish");
  open();
  // With no readable time the stored day 4 counts for nothing, and day 5 is not offered.
  EXPECT_EQ(calendar->availableReward, 1);
  EXPECT_EQ(calendar->lastReward, 0);
}

TEST_F(CalendarTest, TheTestPanelMovesTheCalendarsClockAndResets) {
  open();
  claim();
  window->OnAdvanceHour();
  // One hour after the claim is too early; the extra day below brings the shift to 25 hours,
  // enough for day 2.
  EXPECT_EQ(calendar->availableReward, 0);
  window->OnAdvanceDay();
  EXPECT_EQ(calendar->availableReward, 2);
  claim();
  // The shift is kept in Prefs as whole hours: 1 + 24.
  EXPECT_EQ(Prefs::GetInt("DebugTime"), 25);
  window->OnReset();
  EXPECT_FALSE(Prefs::HasKey("LastReward"));
  EXPECT_FALSE(Prefs::HasKey("LastRewardTime"));
  // The clock shift is cleared together with the claim.
  EXPECT_FALSE(Prefs::HasKey("DebugTime"));
  // Works out the offer again from the emptied Prefs, which makes it day 1.
  window->UpdateUI();
  EXPECT_EQ(calendar->availableReward, 1);
}

TEST_F(CalendarTest, OneCalendarForTheRun) {
  open();
  // Handles let the test ask about objects that may have been destroyed, where a raw pointer would
  // dangle.
  Handle<DailyRewards> first(calendar);
  GameObject* copy = GameObject::Create("Copy");
  copy->AddComponent<DailyRewards>();
  Handle<GameObject> copyHandle(copy);
  rt.step(1.0f / 60);
  rt.step(1.0f / 60);
  // The copy's whole game object goes, not just its component, and the first calendar remains the
  // shared instance.
  EXPECT_FALSE(copyHandle);
  EXPECT_EQ(DailyRewards::instance(), first.get());
}

}  // namespace
}  // namespace rewardstest
