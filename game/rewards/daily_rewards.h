// The daily reward calendar: each day the game is opened the next day's coins can be
// claimed once; a missed day starts the cycle again, and after the cycle's last day that
// day is offered again. Time is the device clock.
#pragma once

#include <string_view>
#include <vector>

#include "game/rewards/daily_rewards_core.h"
#include "game/rewards/reward.h"

class DailyRewards : public DailyRewardsCore<DailyRewards> {
  GS_COMPONENT(DailyRewards)
 public:
  static constexpr std::string_view LAST_REWARD_TIME = "LastRewardTime";
  static constexpr std::string_view LAST_REWARD = "LastReward";
  static constexpr std::string_view DEBUG_TIME = "DebugTime";
  static constexpr std::string_view FMT = "O";
  static constexpr engine::Micros kDay = 24LL * 3600 * 1'000'000;
  static constexpr engine::Micros kHour = 3600LL * 1'000'000;

  std::vector<Reward> rewards;
  engine::Micros lastRewardTime = 0;
  int availableReward = 0;
  int lastReward = 0;
  bool keepOpen = true;
  CallbackList<int> onClaimPrize;  // (day), before the coins are credited
  engine::Micros debugTime = 0;    // test offset added to now

  void Start() override;

  void InitializeTimer();
  void CheckRewards();
  void ClaimPrize();
  // Until the next claim: the last claim's moment plus a day, less now.
  engine::Micros GetTimeDifference() const;
  const Reward& GetReward(int day) const;
  // Forgets every claim: the test panel's reset.
  void Reset();

  engine::Micros clockNow() const { return now + debugTime; }
};
