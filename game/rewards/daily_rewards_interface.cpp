// The calendar window. It lives with the calendar on one object that survives scene loads,
// so it opens once per run, when the calendar has worked out that a reward is due.
#include "game/rewards/daily_rewards_interface.h"

#include "engine/store/prefs.h"
#include "game/ads/monetization_manager_mediation.h"
#include "game/ads/reward_routes.h"
#include "game/core/pref_constaint.h"
#include "game/rewards/daily_reward_ui.h"
#include "game/rewards/daily_rewards.h"

// Drives the reward window from the calendar component on the same object: it paints a card for
// each day, shows either the claim or the close buttons, and counts down to the next claim. Awake
// finds the calendar, OnEnable subscribes to its events and Start builds the cards. UpdateUI makes
// the calendar recheck what is due and repaints from the result, while Update advances the
// calendar's clock. A claim runs from OnClaim into the calendar, which calls back into
// onClaimPrize before it pays. Buttons and the ad route name their handlers as text, so those
// names must match this table.
GS_METHODS(DailyRewardsInterface, {"OnClaim", &DailyRewardsInterface::OnClaim},
           {"OnClaim2x", &DailyRewardsInterface::OnClaim2x},
           {"Claim2xReward", &DailyRewardsInterface::Claim2xReward},
           {"OnCloseReward", &DailyRewardsInterface::OnCloseReward}, {"OnClose", &DailyRewardsInterface::OnClose},
           {"OnAdvanceDay", &DailyRewardsInterface::OnAdvanceDay},
           {"OnAdvanceHour", &DailyRewardsInterface::OnAdvanceHour}, {"OnReset", &DailyRewardsInterface::OnReset},
           {"OnReloadScene", &DailyRewardsInterface::OnReloadScene})

namespace {

void showObject(const engine::Handle<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

template <class W>
void showWidget(const engine::Handle<W>& w, bool on) {
  if (w) w->gameObject().SetActive(on);
}

void bind(const engine::Handle<engine::ui::Button>& b, DailyRewardsInterface* window, const char* method) {
  if (!b) return;
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener(window, method);
}

}  // namespace

void DailyRewardsInterface::Awake() {
  dailyRewards = GetComponent<DailyRewards>();
  if (instance && instance.get() != this) return;  // a copy that its calendar is ending
  instance = this;
  RewardRoutes::Bind(kDoubleClaimRoute, this, "Claim2xReward");
  show(false);
}

void DailyRewardsInterface::OnEnable() {
  DailyRewards* calendar = dailyRewards.get();
  if (!calendar) return;
  // The calendar raises onInitialize from its own Start, so this subscription must exist by then
  // for the window to open by itself.
  initSub_ = calendar->onInitialize.Subscribe(this, [this](bool error, const std::string&) { onInitialized(error); });
  claimSub_ = calendar->onClaimPrize.Subscribe(this, [this](int day) { onClaimPrize(day); });
}

void DailyRewardsInterface::OnDisable() {
  if (DailyRewards* calendar = dailyRewards.get()) {
    calendar->onInitialize.Unsubscribe(initSub_);
    calendar->onClaimPrize.Unsubscribe(claimSub_);
  }
}

void DailyRewardsInterface::Start() {
  buildCards();
  showObject(panelDebug, isDebug);
  showWidget(buttonClose, false);
  bind(buttonClaim, this, "OnClaim");
  bind(Button2x, this, "OnClaim2x");
  bind(buttonCloseReward, this, "OnCloseReward");
  bind(buttonClose, this, "OnClose");
  bind(buttonCloseWindow, this, "OnClose");
  bind(buttonAdvanceDay, this, "OnAdvanceDay");
  bind(buttonAdvanceHour, this, "OnAdvanceHour");
  bind(buttonReset, this, "OnReset");
  bind(buttonReloadScene, this, "OnReloadScene");
  // Needed even when the calendar started first: onInitialized then found no cards to paint, and
  // this call paints them.
  UpdateUI();
}

void DailyRewardsInterface::buildCards() {
  DailyRewards* calendar = dailyRewards.get();
  dailyRewardsUI.clear();
  if (!calendar || !dailyRewardPrefabParent) return;
  engine::Transform& parent = dailyRewardPrefabParent->transform();
  // Day d uses child d - 1. Too few children end the loop and a child without a card is skipped,
  // so the list can be shorter than the cycle: go by card->day, not by position.
  for (int d = 1; d <= static_cast<int>(calendar->rewards.size()); ++d) {
    if (d - 1 >= parent.childCount()) break;
    engine::Transform* child = parent.GetChild(d - 1);
    auto* card = child->gameObject().GetComponent<DailyRewardUI>();
    if (!card) continue;
    child->setLocalScale({1, 1, 0});
    card->day = d;
    card->reward = calendar->GetReward(d);
    card->Initialize();
    dailyRewardsUI.push_back(card);
  }
}

void DailyRewardsInterface::UpdateUI() {
  DailyRewards* calendar = dailyRewards.get();
  if (!calendar) return;
  calendar->CheckRewards();
  bool available = calendar->availableReward > 0;
  for (auto& h : dailyRewardsUI) {
    DailyRewardUI* card = h.get();
    if (!card) continue;
    // Equality is tested first because the last day is offered again: with seven rewards,
    // lastReward and availableReward can both be 7, and card 7 must then show as available. When
    // nothing is due availableReward is 0, which matches no card, as days start at 1.
    if (card->day == calendar->availableReward)
      card->state = DailyRewardState::UNCLAIMED_AVAILABLE;
    else if (card->day <= calendar->lastReward)
      card->state = DailyRewardState::CLAIMED;
    else
      card->state = DailyRewardState::UNCLAIMED_UNAVAILABLE;
    card->Refresh();
  }
  showWidget(buttonClaim, available);
  showWidget(Button2x, available);
  // Both ways to close appear only when nothing is due, so a due reward has to be claimed first.
  showWidget(buttonClose, !available);
  showWidget(buttonCloseWindow, !available);
  if (available) {
    if (textTimeDue) textTimeDue->text = "You can claim your reward!";
    if (rewardBtnText) rewardBtnText->text = "Get Reward";
  }
  readyToClaim = available;
}

void DailyRewardsInterface::Update() {
  if (DailyRewards* calendar = dailyRewards.get()) calendar->TickTime();
  updateCountdown();
}

void DailyRewardsInterface::updateCountdown() {
  DailyRewards* calendar = dailyRewards.get();
  // Once a claim is due, the texts set by UpdateUI stay, and the recheck below is not repeated
  // every frame.
  if (readyToClaim || !calendar) return;
  engine::Micros left = calendar->GetTimeDifference();
  if (left > 0) {
    std::string when = DailyRewards::GetFormattedTime(left);
    if (textTimeDue) textTimeDue->text = "Come back in " + when + " for your next reward";
    if (rewardBtnText) rewardBtnText->text = when;
  } else {
    readyToClaim = true;
    UpdateUI();
  }
}

void DailyRewardsInterface::onInitialized(bool error) {
  if (error) return;
  UpdateUI();
  DailyRewards* calendar = dailyRewards.get();
  show(calendar && calendar->availableReward > 0);
  updateCountdown();
}

void DailyRewardsInterface::onClaimPrize(int day) {
  // Runs inside ClaimPrize, before the amount is worked out; ClaimPrize itself fills textReward
  // afterwards, with any doubling included.
  showObject(panelReward, true);
  DailyRewards* calendar = dailyRewards.get();
  if (imageReward && calendar) imageReward->sprite = calendar->GetReward(day).sprite;
}

void DailyRewardsInterface::OnClaim() {
  DailyRewards* calendar = dailyRewards.get();
  if (!calendar) return;
  // Only a claim that happens counts as one.
  if (calendar->availableReward > 0)
    engine::Prefs::SetInt(PrefConstaint::DailyReward, engine::Prefs::GetInt(PrefConstaint::DailyReward) + 1);
  // The count above has to come first: a successful ClaimPrize ends with a recheck that sets
  // availableReward to 0.
  calendar->ClaimPrize();
  readyToClaim = false;
  UpdateUI();
}

void DailyRewardsInterface::OnClaim2x() {
  MonetizationManagerMediation& ads = AdFacade();
  ads.ShowRewardedVideoMediation();
  ads.adId = kDoubleClaimRoute;
}

void DailyRewardsInterface::Claim2xReward() {
  // The video's reward arrives here through route 8: this claim pays double.
  is2XReward = true;
  // The flag must be set before this call, because ClaimPrize reads it through the static instance
  // and then clears it: a reward of 500 pays 1000 once.
  OnClaim();
}

void DailyRewardsInterface::OnCloseReward() {
  showObject(panelReward, false);
  DailyRewards* calendar = dailyRewards.get();
  show(calendar && calendar->keepOpen);
}

void DailyRewardsInterface::OnClose() { show(false); }

void DailyRewardsInterface::OnAdvanceDay() {
  // The offset reaches the store only with a claim. Just after a claim, one press makes the next
  // day due; two presses count as a missed day and offer day 1 again.
  if (DailyRewards* calendar = dailyRewards.get()) calendar->debugTime += DailyRewards::kDay;
  UpdateUI();
}

void DailyRewardsInterface::OnAdvanceHour() {
  if (DailyRewards* calendar = dailyRewards.get()) calendar->debugTime += DailyRewards::kHour;
  UpdateUI();
}

void DailyRewardsInterface::OnReset() {
  if (DailyRewards* calendar = dailyRewards.get()) calendar->Reset();
  // Lets the next updateCountdown run: with lastRewardTime at 0 the time left is negative, so it
  // calls UpdateUI, which offers day 1.
  readyToClaim = false;
}

void DailyRewardsInterface::OnReloadScene() { engine::SceneManager::LoadScene(engine::SceneManager::activeSceneName()); }

bool DailyRewardsInterface::shown() const { return canvas && canvas->enabled(); }

void DailyRewardsInterface::show(bool on) {
  // Only the canvas is switched, so Update keeps the clock and countdown running and the
  // subscriptions stay while the window is hidden.
  if (canvas) canvas->setEnabled(on);
}
