// Adds each claimed day's amount to the running total and writes the store out at once.
#include "game/rewards/integration_daily_rewards.h"

#include <string>

#include "engine/store/prefs.h"
#include "game/rewards/daily_rewards.h"

GS_NO_METHODS(IntegrationDailyRewards)

void IntegrationDailyRewards::OnEnable() {
  calendar_ = DailyRewards::instance();
  sub_ = calendar_->onClaimPrize.Subscribe(this, [this](int day) { onClaimPrize(day); });
}

void IntegrationDailyRewards::OnDisable() {
  // The calendar it subscribed to, if still there; never a new one made on the way out.
  if (DailyRewards* calendar = calendar_.get()) calendar->onClaimPrize.Unsubscribe(sub_);
  calendar_ = nullptr;
}

void IntegrationDailyRewards::onClaimPrize(int day) {
  DailyRewards* calendar = calendar_.get();
  if (!calendar) return;
  const Reward& r = calendar->GetReward(day);
  engine::Log::Info("Claimed day " + std::to_string(day) + ": " + std::to_string(r.reward) + " " + r.unit +
                    (r.PrefString.empty() ? std::string() : " (" + r.PrefString + ")"));
  engine::Prefs::SetInt(kTotalKey, engine::Prefs::GetInt(kTotalKey) + r.reward);
  engine::Prefs::Save();
}
