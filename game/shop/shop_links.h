// What the shop touches in other managers: the task chain and its lines, the order buttons'
// highlights, the guide path, the computer's click, the shelves, the HUD's waiting marker,
// the aim's served customer and carried bag. Each goes through its owner's instance field
// or the station links; with no owner in the scene it does nothing.
#pragma once

#include <string_view>

#include "engine/core/engine.h"

class BarCodeScannerManager;

namespace ShopLinks {

// The warning line; `clearLater` asks the HUD to clear it after its delay.
void Warn(std::string_view text, bool clearLater);
void SetTaskText(std::string_view text);
void TaskCompleteImgshow();
void UpdateTask();
// The computer's order button i as the task chain lists it.
engine::GameObject* OrderButton(int index);
void HideOrderHighlight(int index);
void SetOrderClickable(int index, bool on);
int OrderButtonCount();
void ComputerClick();
void ShowPath(engine::GameObject* target);
void HidePath();
void ShowTouchControls(bool on);
void EnableNavigationCanvas(bool on);
void AddInt(std::string_view key, int delta);

// The shelves' display of the stock (ShopItemBuyingManager.ActiveItems).
void ActiveItems();
// The car wash's unlock trigger, found by its name.
engine::GameObject* UnlockTrigeer();

// The HUD's customer-waiting marker and the gauge on its first child.
engine::GameObject* CustomerWaitingImg();
void SetCustomerWaitingFill(float fill);
float CustomerWaitingFill();
// The customer the player serves (the aim's Customer).
engine::GameObject* ServedCustomer();
void PlayThankYou(bool female);
// The aim reads the scanner in hand and puts it back through these.
void BindScanner(BarCodeScannerManager* scanner);
// The aim reads a customer's deal flags through this.
void BindCustomerDeals();
// The HUD scanner button's pulse.
void StopScannerButtonPulse();
void StartScannerButtonPulse();
// A trash bag in the player's hand is dropped (or thrown, when aimed at the bin).
void DropCarriedBag();

}  // namespace ShopLinks
