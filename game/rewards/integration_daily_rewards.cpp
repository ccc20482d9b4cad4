// Adds each claimed day's amount to the running total and writes the store out at once.
#include "game/rewards/integration_daily_rewards.h"

#include <string>

#include "engine/store/prefs.h"
#include "game/rewards/daily_rewards.h"

GS_NO_METHODS(IntegrationDailyRewards)

void IntegrationDailyRewards::OnEnable() {
  sub_ = DailyRewards::instance()->onClaimPrize.Subscribe(this, [this](int day) { onClaimPrize(day); });
}

void IntegrationDailyRewards::OnDisable() {
  if (DailyRewards* calendar = DailyRewards::instance()) calendar->onClaimPrize.Unsubscribe(sub_);
}

void IntegrationDailyRewards::onClaimPrize(int day) {
  const Reward& r = DailyRewards::instance()->GetReward(day);
  engine::Log::Info("Claimed day " + std::to_string(day) + ": " + std::to_string(r.reward) + " " + r.unit +
                    (r.PrefString.empty() ? std::string() : " (" + r.PrefString + ")"));
  engine::Prefs::SetInt(kTotalKey, engine::Prefs::GetInt(kTotalKey) + r.reward);
  engine::Prefs::Save();
}
