// The calendar's claim hook: a running total of everything claimed, kept in the store.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/engine.h"

class DailyRewards;

class IntegrationDailyRewards : public engine::Component {
  GS_COMPONENT(IntegrationDailyRewards)
 public:
  static constexpr std::string_view kTotalKey = "MY_REWARD_KEY";

  void OnEnable() override;
  void OnDisable() override;

 private:
  void onClaimPrize(int day);
  engine::Handle<DailyRewards> calendar_;
  std::uint64_t sub_ = 0;
};
