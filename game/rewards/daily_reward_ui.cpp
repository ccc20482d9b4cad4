// Day cards: claimed ones greyed, the claimable one highlighted.
#include "game/rewards/daily_reward_ui.h"

#include <string>

// Fills one day card: Initialize writes the day, reward text and sprite, and Refresh colours the
// card by its state. Awake keeps the reward image's own colour as the unclaimed tint, so it has to
// run before Refresh first recolours that image.
GS_NO_METHODS(DailyRewardUI)

void DailyRewardUI::Awake() {
  if (imageReward) colorUnclaimed = imageReward->color;
}

void DailyRewardUI::Initialize() {
  if (textDay) textDay->text = "Day " + std::to_string(day);
  if (textReward) {
    // A reward of 50 with unit "Coins" reads "50 Coins", or "50" with the name off; below 1 only
    // the unit shows.
    if (reward.reward >= 1)
      textReward->text = std::to_string(reward.reward) + (showRewardName ? " " + reward.unit : std::string());
    else
      textReward->text = reward.unit;
  }
  if (imageReward) imageReward->sprite = reward.sprite;
}

void DailyRewardUI::tint(engine::Color c) {
  for (engine::ui::Graphic* g : {static_cast<engine::ui::Graphic*>(imageRewardBackground.get()),
                                 static_cast<engine::ui::Graphic*>(imageReward.get()),
                                 static_cast<engine::ui::Graphic*>(textDay.get()),
                                 static_cast<engine::ui::Graphic*>(textReward.get())})
    if (g) g->color = c;
}

void DailyRewardUI::Refresh() {
  tint(state == DailyRewardState::CLAIMED ? colorClaim : colorUnclaimed);
  if (hoverImage) hoverImage->gameObject().SetActive(state == DailyRewardState::UNCLAIMED_AVAILABLE);
}
