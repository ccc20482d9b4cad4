// The station's controller: decides at scene start whether the intro plays, restores the
// pole switch and the spawners, and shows the current step of the task chain. It owns the
// HUD's task and warning lines, the computer's menu buttons as the chain sees them, and
// the pole handle. All state lives in saved progress; nothing is kept between frames.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"
#include "game/core/hud/station_links.h"

class GamePlayHandler : public engine::Component {
  GS_COMPONENT(GamePlayHandler)
 public:
  static inline engine::Handle<GamePlayHandler> instance;

  static constexpr float kIntroSeconds = 50.0f;
  static constexpr float kPoleOnAngle = 45.0f;
  static constexpr float kPoleOffAngle = 115.0f;

  // Set by the scene.
  engine::Handle<engine::GameObject> FirstTask;  // first child: the first task's guide target
  engine::Handle<engine::GameObject> BasketButton;
  engine::Handle<engine::GameObject> BarCodeScannerBtn;
  engine::Handle<engine::ui::Text> TaskText;
  engine::Handle<engine::ui::Text> WarningText;
  // 0 dust bin, 1 scanner, 2 shop stock, 3 gas, 4 freed again by the gas truck; each a
  // button whose first child is its highlight.
  std::vector<engine::Handle<engine::GameObject>> ComputerPannelButtons;
  engine::Handle<engine::GameObject> StartingAnimation;
  engine::Handle<engine::GameObject> PoleHandle;  // first child: the "use me" marker
  engine::Handle<engine::GameObject> Player;
  engine::Handle<engine::GameObject> TaskCompleteImg;
  engine::Handle<engine::ui::Image> TaskImg;
  int TASKINDEX = 0;
  engine::ui::SpriteRef Basketorder, TrashPick, BarcodeOrder, StockOrder, PipeOn, GasOrder, PoleOn, TrashBox;
  engine::Handle<engine::GameObject> Computer;

  void Awake() override;
  void Start() override;

  void UpdateTask();
  void TaskCompleteImgshow();
  void pole();
  void StopAnimation();
  void ImageDis();

  // The prompt prefix every task line begins with.
  static constexpr const char* kTaskPrefix = StationLinks::kTaskPrefix;

 private:
  void setTaskText(const std::string& text);
  void setClickable(int index, bool on);
  void makeCurrent(int index);
  void hideHighlight(int index);
  engine::GameObject* button(int index) const;
  engine::GameObject* poleMarker() const;
  void startSpawners();
};
