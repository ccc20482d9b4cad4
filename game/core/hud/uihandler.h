// The station's head-up display: gauges, counters and markers read from saved progress
// every frame (with the coin and reputation clamps and the level rollover), the pause menu,
// the graphics quality choice, and the delayed clearing of the task and warning lines.
#pragma once

#include <optional>

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"

class UIHANDLER : public engine::Component {
  GS_COMPONENT(UIHANDLER)
 public:
  static inline engine::Handle<UIHANDLER> instance;

  // The widgets full-screen panels switch off while they are open; no-ops without a HUD.
  static void ShowTouchControls(bool on);
  static void EnableNavigationCanvas(bool on);

  static constexpr float kMenuTweenSeconds = 0.3f;
  static constexpr float kHideTextDelay = 3.0f;

  engine::Handle<engine::GameObject> PauseCanvas;  // its canvas is enabled only while paused
  engine::Handle<engine::GameObject> PausePannel;
  engine::Handle<engine::GameObject> CrossPlatForm, CrossPlatFormEnable;
  engine::Handle<engine::GameObject> PauseBG, HomeBtn, ResumeBtn;
  engine::Handle<engine::ui::Image> trashImg;  // its parent is the cleanliness gauge group
  engine::Handle<engine::ui::Image> PetrolImage;
  engine::Handle<engine::ui::Text> PetrolText;
  engine::Handle<engine::ui::Image> ShopStockImage;
  engine::Handle<engine::ui::Text> CoinText, CoinText2;
  engine::Handle<engine::ui::Text> RP;
  engine::Handle<engine::ui::Text> lEVEL;
  float trashvalue = 0, PetrolValue = 0, ShopStockValue = 0;
  engine::Handle<engine::GameObject> TouchControlsPanel;
  engine::Handle<engine::GameObject> NavigationCanvas;  // switched through its canvas
  engine::Handle<engine::GameObject> NoCustomer, NoStock, NoFuel;
  engine::Handle<engine::GameObject> TaskCompleteImg;
  // Each has a filled image as its first child: the waiting time left.
  engine::Handle<engine::GameObject> CarWaitingImg, CustomerWaitingImg, WashCarWaitingImg;
  bool Pause = false;
  engine::Handle<engine::GameObject> lowselected, Highselected, ultraselected;

  void Awake() override;
  void Start() override;
  void Update() override;

  // 0 low, 1 high, 2 ultra; stored, and any other value changes nothing else.
  void QualitySelect(int q);
  // The three quality buttons, bound by name.
  void QualityLow() { QualitySelect(0); }
  void QualityHigh() { QualitySelect(1); }
  void QualityUltra() { QualitySelect(2); }

  void onPausebtnClick();
  void Resume();
  void Home();
  void WarningTextHide();
  void HideText();

  // Engine quality level of a choice, or -1 for a value that is not one.
  static int QualityLevelOf(int q);

 private:
  void gauges();
  void texts();
  void markers();
  void killMenuTweens();

  // The numbers the texts show now; none until the first frame writes them.
  struct Shown {
    std::optional<int> coins, petrol, rp, level;
  } shown_;
};
