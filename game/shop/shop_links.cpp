// The shop's reach into the station controller, the HUD, the guide path and the sounds.
#include "game/shop/shop_links.h"

#include <string>

#include "engine/store/prefs.h"
#include "engine/ui/selectable.h"
#include "game/core/game_play_handler.h"
#include "game/core/uihandler.h"
#include "game/frontend/sound_manager.h"
#include "game/fuel/fuel_links.h"
#include "game/fuel/path_handler.h"
#include "game/core/player_raycast_manager.h"
#include "engine/anim/animator.h"
#include "game/shop/bar_code_scanner_manager.h"
#include "game/shop/shop_item_buying_manager.h"

using namespace engine;

namespace ShopLinks {
void Warn(std::string_view text, bool clearLater) {
  GamePlayHandler* g = GamePlayHandler::instance.get();
  if (g && g->WarningText) g->WarningText->text = std::string(text);
  if (clearLater && UIHANDLER::instance) UIHANDLER::instance->WarningTextHide();
}

void SetTaskText(std::string_view text) { FuelLinks::SetTaskText(text); }

void TaskCompleteImgshow() {
  if (GamePlayHandler* g = GamePlayHandler::instance.get()) g->TaskCompleteImgshow();
}

void UpdateTask() {
  if (GamePlayHandler* g = GamePlayHandler::instance.get()) g->UpdateTask();
}

GameObject* OrderButton(int index) {
  GamePlayHandler* g = GamePlayHandler::instance.get();
  if (!g || index < 0 || index >= static_cast<int>(g->ComputerPannelButtons.size())) return nullptr;
  return g->ComputerPannelButtons[static_cast<size_t>(index)].get();
}

int OrderButtonCount() {
  GamePlayHandler* g = GamePlayHandler::instance.get();
  return g ? static_cast<int>(g->ComputerPannelButtons.size()) : 0;
}

void HideOrderHighlight(int index) {
  GameObject* b = OrderButton(index);
  if (b && b->transform().childCount() > 0) b->transform().GetChild(0)->gameObject().SetActive(false);
}

void SetOrderClickable(int index, bool on) {
  if (GameObject* b = OrderButton(index))
    if (auto* button = b->GetComponent<ui::Button>()) button->interactable = on;
}

void ComputerClick() { Sfx::Play(&AudioClipsSource::ComputerClip); }

void ShowPath(GameObject* target) {
  if (PathHandler::Instnace) PathHandler::Instnace->ShowPath(target);
}

void HidePath() {
  if (PathHandler::Instnace) PathHandler::Instnace->HidePath();
}

void ShowTouchControls(bool on) { FuelLinks::ShowTouchControls(on); }
void EnableNavigationCanvas(bool on) { FuelLinks::EnableNavigationCanvas(on); }

void AddInt(std::string_view key, int delta) { Prefs::SetInt(key, Prefs::GetInt(key) + delta); }

void ActiveItems() {
  if (ShopItemBuyingManager* m = ShopItemBuyingManager::insatnace.get()) m->ActiveItems();
}

GameObject* UnlockTrigeer() {
  if (!Runtime::exists()) return nullptr;
  for (GameObject* go : Runtime::current().objects())
    if (go->name() == "UnlockTrigeer") return go;
  return nullptr;
}

GameObject* CustomerWaitingImg() {
  UIHANDLER* ui = UIHANDLER::instance.get();
  return ui ? ui->CustomerWaitingImg.get() : nullptr;
}

namespace {
ui::Image* waitingGauge() {
  GameObject* marker = CustomerWaitingImg();
  if (!marker || marker->transform().childCount() == 0) return nullptr;
  return marker->transform().GetChild(0)->gameObject().GetComponent<ui::Image>();
}
}  // namespace

void SetCustomerWaitingFill(float fill) {
  if (ui::Image* g = waitingGauge()) g->fillAmount = fill;
}

float CustomerWaitingFill() {
  ui::Image* g = waitingGauge();
  return g ? g->fillAmount : 0;
}

GameObject* ServedCustomer() {
  PlayerRaycastManager* aim = PlayerRaycastManager::instance.get();
  return aim ? aim->Customer.get() : nullptr;
}

void PlayThankYou(bool female) {
  Sfx::Play(female ? &AudioClipsSource::FemaleThankyou : &AudioClipsSource::MaleThankyou);
}

void BindScanner(BarCodeScannerManager* scanner) {
  if (!scanner) {
    PlayerRaycastManager::links.barcodepick = nullptr;
    PlayerRaycastManager::links.BarcodescannerFun = nullptr;
    return;
  }
  Handle<BarCodeScannerManager> h(scanner);
  PlayerRaycastManager::links.barcodepick = [h] { return h && h->barcodepick; };
  PlayerRaycastManager::links.BarcodescannerFun = [h] {
    if (h) h->BarcodescannerFun();
  };
}

namespace {
void scannerPulse(bool on) {
  GamePlayHandler* g = GamePlayHandler::instance.get();
  if (!g || !g->BarCodeScannerBtn) return;
  if (auto* a = g->BarCodeScannerBtn->GetComponent<Animator>()) a->setEnabled(on);
}
}  // namespace

void StopScannerButtonPulse() { scannerPulse(false); }
void StartScannerButtonPulse() { scannerPulse(true); }

void DropCarriedBag() {
  if (PlayerRaycastManager* aim = PlayerRaycastManager::instance.get())
    if (aim->TrashBagPick) aim->TrashBagPickcLICK();
}

}  // namespace ShopLinks
