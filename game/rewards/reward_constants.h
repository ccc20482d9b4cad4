// The saved keys of a roadside pickup: each prefix followed by the pickup's index.
#pragma once

#include <string_view>

namespace RewardConstants {
inline constexpr std::string_view NEXT_REWARD_TIME = "NextRewardTime";
inline constexpr std::string_view REWARD_ITEM_GENREATED = "RewardItemGenerated";
inline constexpr std::string_view TOTAL_REWARD_COLLECTION_TIME = "UnlockedLevelsCount";
}  // namespace RewardConstants
