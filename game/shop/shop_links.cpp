// The shop's reach into the station controller, the aim, the HUD, the guide path and the
// sounds.
#include "game/shop/shop_links.h"

#include "engine/anim/animator.h"
#include "engine/store/prefs.h"
#include "game/core/hud/station_links.h"
#include "game/core/hud/uihandler.h"
#include "game/frontend/sound/sound_manager.h"
#include "game/shop/bar_code_scanner_manager.h"
#include "game/shop/customer_handler.h"
#include "game/shop/shop_item_buying_manager.h"
#include "engine/core/saturate.h"

using namespace engine;

namespace ShopLinks {

// Passes the shop's requests on to the station links, the HUD, the sounds and the shelf manager,
// so that shop classes need not know those owners. Lookups are made afresh on each call, and a
// missing marker, gauge or manager ends the call quietly. The two Bind functions work the other
// way: they store callbacks with the aim, which then reads customers and the scanner without
// knowing their classes.
void Warn(std::string_view text, bool clearLater) { StationLinks::Warn(text, clearLater); }
void SetTaskText(std::string_view text) { StationLinks::SetTaskText(text); }
void TaskCompleteImgshow() { StationLinks::TaskCompleteImgshow(); }
void UpdateTask() { StationLinks::UpdateTask(); }
GameObject* OrderButton(int index) { return StationLinks::OrderButton(index); }
int OrderButtonCount() { return StationLinks::OrderButtonCount(); }
void HideOrderHighlight(int index) { StationLinks::HideOrderHighlight(index); }
void SetOrderClickable(int index, bool on) { StationLinks::SetOrderClickable(index, on); }

void ComputerClick() { Sfx::Play(&AudioClipsSource::ComputerClip); }

void ShowPath(GameObject* target) { StationLinks::ShowPath(target); }
void HidePath() { StationLinks::HidePath(); }

void ShowTouchControls(bool on) { UIHANDLER::ShowTouchControls(on); }
void EnableNavigationCanvas(bool on) { UIHANDLER::EnableNavigationCanvas(on); }

// Reads, adds with saturation and writes back. No floor at zero is applied: 5 with a delta of -10
// is stored as -5.
void AddInt(std::string_view key, int delta) { Prefs::SetInt(key, engine::addSaturated(Prefs::GetInt(key), delta)); }

void ActiveItems() {
  if (ShopItemBuyingManager* m = ShopItemBuyingManager::insatnace.get()) m->ActiveItems();
}

GameObject* UnlockTrigeer() {
  // The runtime has to exist before current() is asked for.
  if (!Runtime::exists()) return nullptr;
  // Goes through the scene's objects and takes the first match, so the cost grows with the scene.
  for (GameObject* go : Runtime::current().objects())
    if (go->name() == "UnlockTrigeer") return go;
  return nullptr;
}

// --- Customers and the checkout ---------------------------------------------------------

GameObject* CustomerWaitingImg() {
  UIHANDLER* ui = UIHANDLER::instance.get();
  return ui ? ui->CustomerWaitingImg.get() : nullptr;
}

namespace {
ui::Image* waitingGauge() {
  GameObject* marker = CustomerWaitingImg();
  // GetChild(0) needs at least one child; a marker without one counts as having no gauge.
  if (!marker || marker->transform().childCount() == 0) return nullptr;
  return marker->transform().GetChild(0)->gameObject().GetComponent<ui::Image>();
}
}  // namespace

void SetCustomerWaitingFill(float fill) {
  if (ui::Image* g = waitingGauge()) g->fillAmount = fill;
}

float CustomerWaitingFill() {
  ui::Image* g = waitingGauge();
  // A missing gauge reads the same as an empty one.
  return g ? g->fillAmount : 0;
}

GameObject* ServedCustomer() { return StationLinks::Customer(); }

void PlayThankYou(bool female) {
  Sfx::Play(female ? &AudioClipsSource::FemaleThankyou : &AudioClipsSource::MaleThankyou);
}

void BindCustomerDeals() {
  // An object without a CustomerHandler gives nullopt, which tells the aim it is no customer. The
  // lambda captures nothing, so it outlives whoever bound it, and binding again merely replaces
  // it.
  StationLinks::aim().customer = [](GameObject& go) -> std::optional<CustomerDeal> {
    auto* c = go.GetComponent<CustomerHandler>();
    if (!c) return std::nullopt;
    // The order of the values has to match the fields of CustomerDeal.
    return CustomerDeal{c->DealStart, c->DealDone, c->TimeToWait, c->FirstPosOccur};
  };
}

void BindScanner(BarCodeScannerManager* scanner) {
  AimLinks& aim = StationLinks::aim();
  // Null unbinds both callbacks together, so the aim is not left with half a scanner.
  if (!scanner) {
    aim.barcodepick = nullptr;
    aim.BarcodescannerFun = nullptr;
    return;
  }
  // The callbacks keep a handle rather than the raw pointer: once the scanner is destroyed,
  // barcodepick answers false and the other does nothing.
  Handle<BarCodeScannerManager> h(scanner);
  aim.barcodepick = [h] { return h && h->barcodepick; };
  aim.BarcodescannerFun = [h] {
    if (h) h->BarcodescannerFun();
  };
}

namespace {
// The pulse is the button's animator; stopped, the button stands straight again.
void scannerPulse(bool on) {
  GameObject* button = StationLinks::BarCodeScannerBtn();
  if (!button) return;
  if (auto* a = button->GetComponent<Animator>()) a->setEnabled(on);
  // Done after the animator is switched off, which can leave the button tilted in the middle of a
  // pulse.
  if (!on) button->transform().setLocalRotation(Quat::identity());
}
}  // namespace

void StopScannerButtonPulse() { scannerPulse(false); }
void StartScannerButtonPulse() { scannerPulse(true); }

void DropCarriedBag() {
  // Empty hands leave the station untouched.
  if (StationLinks::TrashBagInHand()) StationLinks::DropTrashBag();
}

}  // namespace ShopLinks
