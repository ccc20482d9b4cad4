// The daily reward calendar's window: one card per day of the cycle, the claim and the
// double claim (after a rewarded video, route 8), the countdown to the next claim, and the
// panel that shows what was won.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

class DailyRewards;
class DailyRewardUI;

class DailyRewardsInterface : public engine::Component {
  GS_COMPONENT(DailyRewardsInterface)
 public:
  static constexpr int kDoubleClaimRoute = 8;

  static inline engine::Handle<DailyRewardsInterface> instance;

  engine::Handle<engine::ui::Canvas> canvas;
  engine::Handle<engine::GameObject> dailyRewardPrefabParent;
  bool isDebug = false;
  engine::Handle<engine::GameObject> panelDebug;
  engine::Handle<engine::ui::Button> buttonAdvanceDay, buttonAdvanceHour, buttonReset, buttonReloadScene;
  engine::Handle<engine::GameObject> panelReward;
  engine::Handle<engine::ui::Text> textReward;
  engine::Handle<engine::ui::Image> imageReward;
  engine::Handle<engine::ui::Button> buttonCloseReward;
  engine::Handle<engine::ui::Button> buttonClaim, Button2x;
  bool is2XReward = false;
  engine::Handle<engine::ui::Button> buttonClose, buttonCloseWindow;
  engine::Handle<engine::ui::Text> textTimeDue, rewardBtnText;
  bool readyToClaim = false;
  std::vector<engine::Handle<DailyRewardUI>> dailyRewardsUI;
  engine::Handle<DailyRewards> dailyRewards;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  // Button handlers.
  void OnClaim();
  void OnClaim2x();
  void Claim2xReward();
  void OnCloseReward();
  void OnClose();
  void OnAdvanceDay();
  void OnAdvanceHour();
  void OnReset();
  void OnReloadScene();

  void UpdateUI();
  bool shown() const;
  void show(bool on);

 private:
  void buildCards();
  void updateCountdown();
  void onInitialized(bool error);
  void onClaimPrize(int day);
  std::uint64_t initSub_ = 0, claimSub_ = 0;
};
