// The calendar's availability and claims. Moments are compared as instants, so a change
// of the local offset (summer time) does not move a claim by an hour.
#include "game/rewards/daily_rewards.h"

#include <cstdlib>
#include <string>

#include "engine/store/prefs.h"
#include "engine/core/saturate.h"
#include "game/core/pref_constaint.h"
#include "game/core/station_stats.h"
#include "game/rewards/daily_rewards_interface.h"

GS_NO_METHODS(DailyRewards)

void DailyRewards::Start() { InitializeTimer(); }

void DailyRewards::InitializeTimer() {
  InitializeDate();
  debugTime = static_cast<engine::Micros>(engine::Prefs::GetInt(DEBUG_TIME)) * kHour;
  CheckRewards();
  onInitialize.Raise(false, "");
}

void DailyRewards::CheckRewards() {
  lastReward = engine::Prefs::GetInt(LAST_REWARD);
  std::string stored = engine::Prefs::GetString(LAST_REWARD_TIME);
  if (stored.empty()) {
    availableReward = 1;  // first use
    return;
  }
  std::optional<engine::Micros> at = date_forms::FromRoundTrip(stored, localOffsetSeconds());
  if (!at) {
    // A claim time that cannot be read cannot be counted from: the cycle starts again.
    engine::Log::Warning("DailyRewards: unreadable last claim time '" + stored + "'; the cycle starts again");
    availableReward = 1;
    lastReward = 0;
    return;
  }
  lastRewardTime = *at;
  engine::Micros diff = clockNow() - lastRewardTime;
  std::int64_t days = std::llabs(diff) / kHour / 24;
  if (days == 0) {
    availableReward = 0;
  } else if (days == 1) {
    availableReward = lastReward == static_cast<int>(rewards.size()) ? lastReward : lastReward + 1;
  } else {
    availableReward = 1;
    lastReward = 0;
  }
}

engine::Micros DailyRewards::GetTimeDifference() const { return lastRewardTime + kDay - clockNow(); }

const Reward& DailyRewards::GetReward(int day) const {
  static const Reward none;
  if (day < 1 || day > static_cast<int>(rewards.size())) return none;
  return rewards[static_cast<size_t>(day - 1)];
}

void DailyRewards::ClaimPrize() {
  DailyRewardsInterface* window = DailyRewardsInterface::instance.get();
  int day = availableReward;
  if (day <= 0 || day > static_cast<int>(rewards.size())) {
    engine::Log::Error("Error! The player is trying to claim the same reward twice.");
    // A double owed to a claim that did not happen is not kept for the next one.
    if (window) window->is2XReward = false;
    CheckRewards();
    return;
  }
  onClaimPrize.Raise(day);
  engine::Prefs::SetInt(LAST_REWARD, day);
  int amount = GetReward(day).reward;
  if (window && window->is2XReward) {
    amount *= 2;
    window->is2XReward = false;
  }
  engine::Prefs::SetInt(PrefConstaint::Total_Coins, engine::addSaturated(engine::Prefs::GetInt(PrefConstaint::Total_Coins), amount));
  StationStats::Earned(CoinSource::Rewards, amount);
  if (window && window->textReward) {
    window->textReward->text = "You Got " + std::to_string(amount) + " Cash Reward";
    window->textReward->gameObject().SetActive(true);
  }
  engine::Micros claimed = clockNow();
  engine::Prefs::SetString(LAST_REWARD_TIME, date_forms::ToRoundTrip(claimed, engine::DeviceClock::current().utcOffsetSeconds(claimed)));
  engine::Prefs::SetInt(DEBUG_TIME, static_cast<int>(debugTime / kHour));
  CheckRewards();
}

void DailyRewards::Reset() {
  engine::Prefs::DeleteKey(LAST_REWARD);
  engine::Prefs::DeleteKey(LAST_REWARD_TIME);
  engine::Prefs::DeleteKey(DEBUG_TIME);
  debugTime = 0;
  lastRewardTime = 0;
}
