// The station's controller: creation, scene start, the task chain, the pop-up and the pole.
#include "game/core/station/game_play_handler.h"

#include <string>

#include "engine/store/prefs.h"
#include "engine/ui/selectable.h"
#include "game/ads/ads_manager.h"
#include "game/ads/monetization_manager_mediation.h"
#include "game/core/hooks.h"
#include "game/core/hud/station_links.h"
#include "game/core/pref_constaint.h"
#include "game/core/singleton.h"
#include "game/core/hud/uihandler.h"
#include "game/frontend/sound/sound_manager.h"
#include "game/fuel/car_spawn_handler.h"
#include "game/shop/bar_code_scanner_manager.h"
#include "game/shop/computer_manager.h"
#include "kits/tween/tween.h"

using engine::Prefs;
using engine::SetActive;
namespace K = PrefConstaint;

// Runs the station from saved flags: Start plays the intro, picks up the task chain or opens the
// finished station, and UpdateTask sets up the current step. The chain has no step counter;
// UpdateTask works the step out from the flags on each call, so a changed flag shows only after
// another call. Once the chain is done, the pole switch decides whether cars and customers are
// started. Other features reach the controller through the StationLinks functions bound here.
GS_METHODS(GamePlayHandler, {"UpdateTask", &GamePlayHandler::UpdateTask},
           {"TaskCompleteImgshow", &GamePlayHandler::TaskCompleteImgshow}, {"pole", &GamePlayHandler::pole},
           {"StopAnimation", &GamePlayHandler::StopAnimation}, {"ImageDis", &GamePlayHandler::ImageDis})

namespace {

// The task chain's side of the station links, through the instance field. Bound with this
// file, which every station links in.
const bool kLinksBound = [] {
  using G = GamePlayHandler;
  // Binding happens during static initialisation, before a controller exists, so the functions
  // look the instance up when called instead of capturing it. Without one they do nothing or
  // answer null or 0.
  StationLinks::TaskChain side;
  side.UpdateTask = [] {
    if (G* g = G::instance.get()) g->UpdateTask();
  };
  side.TaskCompleteImgshow = [] {
    if (G* g = G::instance.get()) g->TaskCompleteImgshow();
  };
  side.TaskText = []() -> engine::ui::Text* { return G::instance ? G::instance->TaskText.get() : nullptr; };
  side.WarningText = []() -> engine::ui::Text* { return G::instance ? G::instance->WarningText.get() : nullptr; };
  side.OrderButton = [](int i) -> engine::GameObject* {
    G* g = G::instance.get();
    return g && i < static_cast<int>(g->ComputerPannelButtons.size())
               ? g->ComputerPannelButtons[static_cast<size_t>(i)].get()
               : nullptr;
  };
  side.OrderButtonCount = [] { return G::instance ? static_cast<int>(G::instance->ComputerPannelButtons.size()) : 0; };
  side.PoleHandle = []() -> engine::GameObject* { return G::instance ? G::instance->PoleHandle.get() : nullptr; };
  side.BarCodeScannerBtn = []() -> engine::GameObject* {
    return G::instance ? G::instance->BarCodeScannerBtn.get() : nullptr;
  };
  StationLinks::BindTaskChain(std::move(side));
  // The value merely gives the constant something to hold; the binding above is the point.
  return true;
}();

}  // namespace

// --- Creation and scene start ---------------------------------------------------------

void GamePlayHandler::Awake() {
  instance_field::LastOneWins(instance, this);
  // A player who opens the station before the main menu still gets the first-run coins once.
  if (Prefs::GetInt(PrefLiteral::FirstTimeCoin) == 0 && Prefs::GetInt(K::Total_Coins) <= 0) {
    // Both conditions must hold: a save that already has 20 coins gets nothing here, and its flag
    // stays 0.
    Prefs::SetInt(K::Total_Coins, 500);
    Prefs::SetInt(PrefLiteral::FirstTimeCoin, 1);
  }
  AdFacade().HideTopBanner();
  AdFacade().HideBigBannerAd();
}

void GamePlayHandler::Start() {
  if (SoundManager* sound = SoundManager::Instance()) sound->setMusicEnabled(false);

  if (Prefs::GetInt(K::First_Animation_Done) == 0) {
    UIHANDLER::EnableNavigationCanvas(false);
    UIHANDLER::ShowTouchControls(false);
    SetActive(StartingAnimation, true);
    SetActive(Player, false);
    AdFacade().HideTopBanner();
    // Start returns here, so StopAnimation brings back the controls and player and sets up the
    // first task. It also sets the done flag, so leaving during the intro plays it again next
    // time.
    Invoke("StopAnimation", kIntroSeconds);
    return;
  }

  if (Prefs::GetInt(K::All_task_done) != 0) {
    if (engine::GameObject* marker = poleMarker()) marker->SetActive(true);
    // With the chain finished no order is held back, whereas UpdateTask opens them step by step.
    for (int i = 0; i < static_cast<int>(ComputerPannelButtons.size()); ++i) setClickable(i, true);
    float angle;
    if (Prefs::GetInt(K::PoleHandle) == 1) {
      setTaskText("Customers and Vehicles are Coming To Your GasStation");
      startSpawners();
      Hooks::Run("GenetrateCustomer");
      angle = kPoleOnAngle;
    } else {
      // When the chain's flags are all 1 no step matches, so this call just closes the computer's
      // menu. The pole line has to be written after it, as a matching step would replace the text.
      if (Prefs::GetInt(K::FirstTimePole) == 0) UpdateTask();
      setTaskText("Turn On GasStation Pole");
      if (engine::GameObject* marker = poleMarker()) marker->SetActive(true);
      angle = kPoleOffAngle;
    }
    // The handle is put straight at the saved position; only pole() animates it.
    if (PoleHandle) PoleHandle->transform().setEulerAngles({angle, 0, 0});
    Hooks::Run("CheckVendingMachineUnlocking");
  } else {
    UpdateTask();
  }

  // Both branches above arrive here: tools already ordered are shown again whatever step the chain
  // is at.
  if (Prefs::GetInt(K::Basket_Order) == 1) SetActive(BasketButton, true);
  if (Prefs::GetInt(K::BarCodeScanner_Order) == 1)
    if (BarCodeScannerManager* scanner = BarCodeScannerManager::instance.get())
      if (scanner->ShopBarCode) scanner->ShopBarCode->SetActive(true);
  AdFacade().ShowTopBanner();
  if (AdsManager::instance) AdsManager::instance->ADs();
}

void GamePlayHandler::StopAnimation() {
  UIHANDLER::EnableNavigationCanvas(true);
  UIHANDLER::ShowTouchControls(true);
  SetActive(StartingAnimation, false);
  SetActive(Player, true);
  UpdateTask();
  Prefs::SetInt(K::First_Animation_Done, 1);
  AdFacade().ShowTopBanner();
  if (AdsManager::instance) AdsManager::instance->ADs();
}

// --- The task chain -------------------------------------------------------------------

void GamePlayHandler::UpdateTask() {
  // Runs before the flags are looked at, so the menu closes even when no step follows.
  if (ComputerManager* computer = ComputerManager::insatnce.get()) computer->computerpannelback();
  // The branches exclude one another, so one call sets up at most one step. With first task 1,
  // second 0 and the scanner not ordered, the scanner step is chosen whatever the basket flag
  // says.
  const int firstTask = Prefs::GetInt(K::First_Task_Done);
  const int basket = Prefs::GetInt(K::Basket_Order);
  const int secondTask = Prefs::GetInt(K::Second_Task_Done);
  const int thirdTask = Prefs::GetInt(K::third_Task_Done);
  const int allTask = Prefs::GetInt(K::All_task_done);

  if (firstTask == 0 && basket == 0) {
    // Ten pieces empty the HUD's cleanliness gauge and bring up its NoCustomer marker. Each call
    // during the first task sets the count back to 10.
    Prefs::SetInt(K::Trash, 10);
    makeCurrent(0);
    StationLinks::ShowPath(Computer.get());
    SetActive(BasketButton, false);
    setTaskText(std::string(kTaskPrefix) + "Go To Computer and Order Dust Bin");
  } else if (firstTask == 0 && basket == 1) {
    Prefs::SetInt(K::Trash, 10);
    makeCurrent(0);
    // The path leads to the first child of FirstTask; if there is none, null is passed on.
    engine::GameObject* target = nullptr;
    if (FirstTask && FirstTask->transform().childCount() > 0)
      target = &FirstTask->transform().GetChild(0)->gameObject();
    StationLinks::ShowPath(target);
    SetActive(FirstTask, true);
    SetActive(BasketButton, true);
    setTaskText(std::string(kTaskPrefix) + "Go and Pick Trash To Clean Your Gas Station");
  } else if (firstTask == 1 && secondTask == 0) {
    setClickable(0, false);
    makeCurrent(1);
    hideHighlight(0);
    // Once the scanner is ordered, the path and task line are left as they are until the second
    // task is done.
    if (Prefs::GetInt(K::BarCodeScanner_Order) == 0) {
      StationLinks::ShowPath(Computer.get());
      SetActive(BarCodeScannerBtn, false);
      setTaskText(std::string(kTaskPrefix) + "Go To Computer and Order BarCodeScanner");
    }
  } else if (secondTask == 1 && thirdTask == 0) {
    StationLinks::ShowPath(Computer.get());
    // Both earlier orders are locked, not just the previous one, because Start can enter the chain
    // directly at this step.
    setClickable(0, false);
    setClickable(1, false);
    makeCurrent(2);
    setTaskText(std::string(kTaskPrefix) + "Go To Computer and Order ShopStock");
  } else if (secondTask == 1 && thirdTask == 1 && allTask == 0) {
    StationLinks::ShowPath(Computer.get());
    setClickable(0, false);
    setClickable(1, false);
    setClickable(2, false);
    // Button 3 gets the highlight; button 4 is only made clickable.
    makeCurrent(3);
    // The gas panel's own order (the largest quantity) is locked from the start with the
    // other orders; this step is where it is placed.
    setClickable(4, true);
    setTaskText(std::string(kTaskPrefix) + "Go To Computer and Order Gas");
  }
  // Chain finished: closing the computer's menu was all there was to do.
}

void GamePlayHandler::TaskCompleteImgshow() {
  Sfx::Play(&AudioClipsSource::LevelSuccessClip);
  // This is the HUD's picture, whereas ImageDis handles the controller's own TaskCompleteImg.
  engine::GameObject* img = UIHANDLER::instance ? UIHANDLER::instance->TaskCompleteImg.get() : nullptr;
  if (!img) return;
  engine::Handle<engine::GameObject> h(img);
  tween::Scale(img, 1.0f, 0.5f).setOnComplete([h] {
    if (!h) return;
    // Scaling from 1 to 1 serves as a pause: 0.5 s to grow, 1.5 s held and 0.5 s to shrink, 2.5 s
    // in all.
    tween::Scale(h.get(), 1.0f, 1.5f).setOnComplete([h] {
      if (h) tween::Scale(h.get(), 0.0f, 0.5f);
    });
  });
}

void GamePlayHandler::ImageDis() {
  if (!TaskCompleteImg) return;
  engine::Handle<engine::GameObject> h = TaskCompleteImg;
  // The object is switched off only when the 0.2 s scale ends, and only if it still exists.
  tween::Scale(TaskCompleteImg.get(), 1.0f, 0.2f).setOnComplete([h] {
    if (h) h->SetActive(false);
  });
}

// --- The pole switch ------------------------------------------------------------------

void GamePlayHandler::pole() {
  // The switch as it was before the press. The save changes only when the handle has finished
  // turning, so a second press within that half second reads the same value and turns towards the
  // same angle.
  const int h = Prefs::GetInt(K::PoleHandle);
  engine::Handle<GamePlayHandler> self(this);
  auto done = [self, h] {
    GamePlayHandler* me = self.get();
    if (!me) return;
    if (h == 0) {
      // Saved before the spawners start, because they read this switch to know whether to go on.
      Prefs::SetInt(K::PoleHandle, 1);
      me->startSpawners();
      Hooks::Run("CheckVendingMachineUnlocking");
      Hooks::Run("GenetrateCustomer");
      me->setTaskText("Now Customers And Vehicles Are Coming To Your GasStation");
      Prefs::SetInt(K::FirstTimePole, 1);
    } else {
      // The spawners stop on their own when they next read the switch.
      Prefs::SetInt(K::PoleHandle, 0);
      me->setTaskText("New Customers And Vehicles Are Not Coming To Your GasStation");
    }
  };
  // Without a handle there is nothing to wait for, so the switch takes effect at once.
  if (PoleHandle)
    tween::Rotate(PoleHandle.get(), {h != 0 ? kPoleOffAngle : kPoleOnAngle, 0, 0}, 0.5f).setOnComplete(done);
  else
    done();
  Sfx::Play(&AudioClipsSource::SwitchOnOff);
  StationLinks::HidePath();
}

// --- Helpers --------------------------------------------------------------------------


void GamePlayHandler::setTaskText(const std::string& text) {
  if (TaskText) TaskText->text = text;
}

engine::GameObject* GamePlayHandler::button(int index) const {
  // Null for an index outside the list lets the helpers below skip buttons a station does not
  // have.
  if (index < 0 || index >= static_cast<int>(ComputerPannelButtons.size())) return nullptr;
  return ComputerPannelButtons[static_cast<size_t>(index)].get();
}

void GamePlayHandler::setClickable(int index, bool on) {
  if (engine::GameObject* b = button(index))
    if (auto* btn = b->GetComponent<engine::ui::Button>()) btn->interactable = on;
}

void GamePlayHandler::makeCurrent(int index) {
  // Comes before the highlight check, so a button without a child object still becomes clickable.
  setClickable(index, true);
  engine::GameObject* b = button(index);
  if (!b || b->transform().childCount() == 0) return;
  // The button's first child is taken as its highlight, so the order of children in the scene
  // matters. It pulses towards 0.9 in a back-and-forth loop.
  engine::GameObject& highlight = b->transform().GetChild(0)->gameObject();
  highlight.SetActive(true);
  tween::Scale(&highlight, 0.9f, 0.4f).setLoopPingPong();
}

void GamePlayHandler::hideHighlight(int index) {
  engine::GameObject* b = button(index);
  if (b && b->transform().childCount() > 0) b->transform().GetChild(0)->gameObject().SetActive(false);
}

engine::GameObject* GamePlayHandler::poleMarker() const {
  // The marker is the handle's first child; callers must expect null when either is missing.
  if (!PoleHandle || PoleHandle->transform().childCount() == 0) return nullptr;
  return &PoleHandle->transform().GetChild(0)->gameObject();
}

void GamePlayHandler::startSpawners() {
  // The coroutine is started on the car handler, so it belongs to that component and not to this
  // controller.
  if (CarSpawnHandler* cars = CarSpawnHandler::instance.get()) cars->StartCoroutine(cars->SpawnCars());
  Hooks::Run("StartCustomerSpawner");
}
