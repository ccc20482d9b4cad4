// What the shop's orders touch in other managers: the task chain and its lines, the order
// buttons' highlights, the guide path, the computer's click, and the shelves. Each goes
// through its owner's static instance field; with no owner in the scene it does nothing.
#pragma once

#include <string_view>

#include "engine/core/engine.h"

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

// Managers that later features bring: the shelves' display of the stock and the car wash's
// unlock trigger. Until they exist these note the call (the trigger is found by its name).
void ActiveItems();
engine::GameObject* UnlockTrigeer();
int ActiveItemsCalls();

}  // namespace ShopLinks
