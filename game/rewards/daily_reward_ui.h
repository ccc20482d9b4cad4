// One day card of the calendar window: its day, its reward, and a look for each state.
#pragma once

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "game/rewards/reward.h"

enum class DailyRewardState { UNCLAIMED_AVAILABLE = 0, UNCLAIMED_UNAVAILABLE = 1, CLAIMED = 2 };

class DailyRewardUI : public engine::Component {
  GS_COMPONENT(DailyRewardUI)
 public:
  bool showRewardName = false;
  engine::Handle<engine::ui::Text> textDay, textReward;
  engine::Handle<engine::ui::Image> imageRewardBackground, imageReward, hoverImage;
  engine::Color colorClaim{0.45f, 0.45f, 0.45f, 1};
  engine::Color colorUnclaimed = engine::Color::white();
  int day = 0;
  Reward reward;
  DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;

  void Awake() override;
  void Initialize();
  void Refresh();

 private:
  void tint(engine::Color c);
};
