// What features ask of the station's orchestration (the task chain and the aim) and of the
// guide path, and what the aim reads from features. The station controller, the aim and the
// guide path each bind their side once, from their own source file, as calls through their
// instance field; features fill `aim` when they are created. So no feature includes the
// station's headers. Unbound or with no instance, a call does nothing and a look-up answers
// null.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"

// A shop customer as the aim sees it.
struct CustomerDeal {
  bool DealStart = false;
  bool DealDone = false;
  float TimeToWait = 0;
  bool FirstPosOccur = false;  // at the head of the queue
};

// What the aim reads from and asks of features: the shop's customers, basket and scanner,
// and the car wash's unlock panel. An entry left empty reads as "not there" (no customer
// state, nothing in hand, no panel) and its call does nothing; each feature points its
// entries at its own manager when it is created.
struct AimLinks {
  std::function<std::optional<CustomerDeal>(engine::GameObject& customer)> customer;
  std::function<bool()> basketPick;         // BasketManager.instance.basketPick
  std::function<void()> pickBasket;         // BasketManager.pickBasket()
  std::function<bool()> barcodepick;        // BarCodeScannerManager.instance.barcodepick
  std::function<void()> BarcodescannerFun;  // BarCodeScannerManager.BarcodescannerFun()
  std::function<engine::GameObject*()> UnLockPanne;  // WaterModeUnlockHandler.instance
};

namespace StationLinks {

// The prompt prefix every task line begins with.
inline constexpr const char* kTaskPrefix = "<color=yellow>TASK : </color>";

// GamePlayHandler's side.
struct TaskChain {
  std::function<void()> UpdateTask;
  std::function<void()> TaskCompleteImgshow;
  std::function<engine::ui::Text*()> TaskText;
  std::function<engine::ui::Text*()> WarningText;
  // The computer's order buttons as the chain lists them (0 dust bin ... 4 freed by the truck).
  std::function<engine::GameObject*(int)> OrderButton;
  std::function<int()> OrderButtonCount;
  std::function<engine::GameObject*()> PoleHandle;
  std::function<engine::GameObject*()> BarCodeScannerBtn;
};

// PlayerRaycastManager's side.
struct Aim {
  std::function<engine::GameObject*()> PetrolPipe;
  std::function<engine::GameObject*()> Tap;
  std::function<engine::GameObject*()> Customer;  // the customer being served
  std::function<bool()> TrashBagPick;
  std::function<void()> TrashBagPickcLICK;
  std::function<bool()> WaterGunPick;
  std::function<void()> WaterGunBackClick;
};

// PathHandler's side.
struct GuidePath {
  std::function<void(engine::GameObject*)> ShowPath;
  std::function<void()> HidePath;
};

void BindTaskChain(TaskChain hooks);
void BindAim(Aim hooks);
void BindGuidePath(GuidePath hooks);

// Filled by features, read by the aim.
AimLinks& aim();

// --- Calls ---------------------------------------------------------------------------
void UpdateTask();
void TaskCompleteImgshow();
engine::ui::Text* TaskText();
engine::ui::Text* WarningText();
void SetTaskText(std::string_view text);
// The warning line; `clearLater` asks the HUD to clear it after its delay.
void Warn(std::string_view text, bool clearLater);
engine::GameObject* OrderButton(int index);
int OrderButtonCount();
void HideOrderHighlight(int index);
void SetOrderClickable(int index, bool on);
engine::GameObject* PoleHandle();
engine::GameObject* BarCodeScannerBtn();

engine::GameObject* PetrolPipe();
engine::GameObject* Tap();
engine::GameObject* Customer();
bool TrashBagInHand();
// Drops a carried bag, as its button would.
void DropTrashBag();
bool WaterGunInHand();
// Puts a held water gun back on its tank.
void PutWaterGunBack();

void ShowPath(engine::GameObject* target);
void HidePath();

}  // namespace StationLinks
