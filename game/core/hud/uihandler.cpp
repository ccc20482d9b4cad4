// The HUD's per-frame read of saved progress, the pause menu and the quality choice.
#include "game/core/hud/uihandler.h"

#include <algorithm>
#include <string>

#include "engine/input/input.h"
#include "engine/render/render_settings.h"
#include "engine/store/prefs.h"
#include "engine/ui/canvas.h"
#include "game/ads/monetization_manager_mediation.h"
#include "game/core/hud/station_links.h"
#include "game/core/pref_constaint.h"
#include "game/core/singleton.h"
#include "game/frontend/sound/sound_manager.h"
#include "kits/touch_controls/key_bindings.h"
#include "kits/touch_controls/touch_controls_panel.h"
#include "kits/tween/tween.h"
#include "engine/core/saturate.h"

using engine::GameObject;
using engine::Handle;
using engine::Prefs;
using engine::SetActive;
namespace K = PrefConstaint;

// Reads saved progress every frame and turns it into gauge fills, counter texts and warning
// markers, correcting out-of-range coins and reputation in the save as it goes. Pausing stops game
// time and scales the menu in on real time, one object after another; resuming runs the same chain
// backwards while the game already moves again. The choice of quality is stored and then applied
// to the engine and the selection marks. HideText is in this table because WarningTextHide passes
// it to Invoke as a string.
GS_METHODS(UIHANDLER, {"QualityLow", &UIHANDLER::QualityLow}, {"QualityHigh", &UIHANDLER::QualityHigh},
           {"QualityUltra", &UIHANDLER::QualityUltra}, {"onPausebtnClick", &UIHANDLER::onPausebtnClick},
           {"Resume", &UIHANDLER::Resume}, {"Home", &UIHANDLER::Home},
           {"WarningTextHide", &UIHANDLER::WarningTextHide}, {"HideText", &UIHANDLER::HideText})

namespace {

// An unset text is skipped, so a HUD may leave counters out.
void setText(const Handle<engine::ui::Text>& t, const std::string& s) {
  if (t) t->text = s;
}

// Glides a gauge a share of the way to its target each frame, so it never jumps.
void glide(const Handle<engine::ui::Image>& img, float target) {
  if (!img) return;
  // The share grows with frame time: a 0.02 s frame closes 4% of the remaining gap. The clamp
  // makes a frame of half a second or longer land on the target instead of passing it.
  const float t = engine::mathf::Clamp01(2.0f * engine::Time::deltaTime());
  img->fillAmount = img->fillAmount + (target - img->fillAmount) * t;
}

// The menu's scale steps: on real time, so they play while the game is stopped.
tween::Tween menuScale(GameObject* go, float to) {
  return tween::Scale(go, to, UIHANDLER::kMenuTweenSeconds).setEase(tween::Ease::InOutBack).setIgnoreTimeScale();
}

// Switches the canvas component and leaves the object itself active; an object without a canvas
// stays as it is.
void setCanvas(const Handle<GameObject>& go, bool on) {
  if (!go) return;
  if (auto* c = go->GetComponent<engine::ui::Canvas>()) c->setEnabled(on);
}

}  // namespace

// --- Creation and scene start ---------------------------------------------------------

void UIHANDLER::Awake() { instance_field::LastOneWins(instance, this); }

void UIHANDLER::Start() {
  // Shrinks the picture to nothing almost at once, so that GamePlayHandler::TaskCompleteImgshow
  // can grow it into view.
  if (TaskCompleteImg) tween::Scale(TaskCompleteImg.get(), 0.0f, 0.0001f);
  // Restores the stored choice through the buttons' own path, so the click sound plays here as
  // well.
  QualitySelect(Prefs::GetInt(K::QualitySelected));
}

// --- Every frame ----------------------------------------------------------------------

void UIHANDLER::Update() {
  gauges();
  texts();
  // The correction goes into the save itself, so the next frame's texts() shows $0.
  if (Prefs::GetInt(K::Total_Coins) < 0) Prefs::SetInt(K::Total_Coins, 0);
  markers();
  if (Prefs::GetInt(K::Rp) < 0) Prefs::SetInt(K::Rp, 0);
  // Reputation runs from 0 to 99 within a level. Both 100 and 130 give one level more and leave 0.
  if (Prefs::GetInt(K::Rp) > 99) {
    // The excess over a level is dropped.
    Prefs::SetInt(K::Rp, 0);
    Prefs::SetInt(K::Level, engine::addSaturated(Prefs::GetInt(K::Level), 1));
  }

  // One key or pad button opens and closes the menu; the Pause flag, set at once by both handlers,
  // decides which.
  if (engine::Input::GetKeyDown(kits::KeyBindings::key(kits::KeyAction::Pause)) ||
      engine::Input::GetGamepadButtonDown(kits::KeyBindings::padButton(kits::KeyAction::Pause)))
    Pause ? Resume() : onPausebtnClick();
}

void UIHANDLER::gauges() {
  // Trash counts against cleanliness: 0 pieces fill the gauge, 3 give 0.7 and 10 empty it. Petrol
  // is full at 100 and shop stock at 10.
  trashvalue = (10.0f - static_cast<float>(Prefs::GetInt(K::Trash))) / 10.0f;
  glide(trashImg, trashvalue);
  PetrolValue = static_cast<float>(Prefs::GetInt(K::Petrol_Quantity)) / 100.0f;
  glide(PetrolImage, PetrolValue);
  ShopStockValue = static_cast<float>(Prefs::GetInt(K::Shop_stock)) / 10.0f;
  glide(ShopStockImage, ShopStockValue);
}

// A text is rebuilt only when its number changed, so an idle frame builds no strings.
void UIHANDLER::texts() {
  const int coins = Prefs::GetInt(K::Total_Coins);
  // An empty optional differs from every number, so the first frame writes the text even when the
  // value is 0.
  if (shown_.coins != coins) {
    shown_.coins = coins;
    std::string s = "$";
    s += std::to_string(coins);
    setText(CoinText, s);
    setText(CoinText2, s);
  }
  const int petrol = Prefs::GetInt(K::Petrol_Quantity);
  if (shown_.petrol != petrol) {
    shown_.petrol = petrol;
    std::string s = std::to_string(petrol);
    s += "KG";
    setText(PetrolText, s);
  }
  const int rp = Prefs::GetInt(K::Rp);
  if (shown_.rp != rp) {
    shown_.rp = rp;
    std::string s = "<color=white>";
    s += std::to_string(rp);
    s += "</color>RP";
    setText(RP, s);
  }
  // The stored level counts from zero: a saved 0 reads LEVEL 1.
  const int level = Prefs::GetInt(K::Level) + 1;
  if (shown_.level != level) {
    shown_.level = level;
    std::string s = "LEVEL <color=white>";
    s += std::to_string(level);
    s += "</color>";
    setText(lEVEL, s);
  }
}

void UIHANDLER::markers() {
  // The limits are inclusive: the markers show from 10 trash upwards, at 0 stock, and at 10 petrol
  // or less, so 11 petrol hides NoFuel.
  SetActive(NoCustomer, Prefs::GetInt(K::Trash) > 9);
  SetActive(NoStock, Prefs::GetInt(K::Shop_stock) < 1);
  SetActive(NoFuel, Prefs::GetInt(K::Petrol_Quantity) < 11);
}

// --- Quality --------------------------------------------------------------------------

int UIHANDLER::QualityLevelOf(int q) {
  switch (q) {
    case 0: return 0;
    case 1: return 2;
    case 2: return 4;
    default: return -1;
  }
}

void UIHANDLER::QualitySelect(int q) {
  Sfx::Play(&AudioClipsSource::GenericButtonClip);
  Prefs::SetInt(K::QualitySelected, q);
  const int level = QualityLevelOf(q);
  if (level < 0) return;
  engine::QualitySettings::SetQualityLevel(level);
  SetActive(ultraselected, q == 2);
  SetActive(Highselected, q == 1);
  SetActive(lowselected, q == 0);
}

// --- Pause ----------------------------------------------------------------------------

// A press in the middle of the other direction's animation takes over from where it is.
void UIHANDLER::killMenuTweens() {
  // The running step may be on any of these three, since both chains pass through all of them.
  for (const Handle<GameObject>* go : {&PauseBG, &HomeBtn, &ResumeBtn})
    if (*go) tween::Kill(go->get());
}

void UIHANDLER::onPausebtnClick() {
  setCanvas(PauseCanvas, true);
  SetActive(PausePannel, true);
  killMenuTweens();
  // The callbacks hold a handle instead of a bare this, and test it first, because the HUD may be
  // gone when a step ends.
  Handle<UIHANDLER> self(this);
  // Background, Home and Resume grow in turn, 0.3 s apiece, so the full menu takes 0.9 s. A
  // missing link ends the chain there.
  if (PauseBG)
    menuScale(PauseBG.get(), 1).setOnComplete([self] {
      if (!self || !self->HomeBtn) return;
      menuScale(self->HomeBtn.get(), 1).setOnComplete([self] {
        if (self && self->ResumeBtn) menuScale(self->ResumeBtn.get(), 1);
      });
    });
  Sfx::Play(&AudioClipsSource::ComputerClip);
  Pause = true;
  engine::Time::setTimeScale(0);
  AdFacade().ShowInterstitialMediation();
}

void UIHANDLER::Resume() {
  // Cleared before the closing animation ends, so a press during it opens the menu again.
  Pause = false;
  killMenuTweens();
  Handle<UIHANDLER> self(this);
  // Every way out of the chain runs this, so a missing button or background still gets the panel
  // and canvas switched off.
  auto close = [self] {
    if (!self) return;
    SetActive(self->PausePannel, false);
    setCanvas(self->PauseCanvas, false);
  };
  if (ResumeBtn)
    menuScale(ResumeBtn.get(), 0).setOnComplete([self, close] {
      if (!self || !self->HomeBtn) return close();
      menuScale(self->HomeBtn.get(), 0).setOnComplete([self, close] {
        if (!self || !self->PauseBG) return close();
        menuScale(self->PauseBG.get(), 0).setOnComplete(close);
      });
    });
  else
    close();
  Sfx::Play(&AudioClipsSource::ComputerClip);
  engine::Time::setTimeScale(1);
}

void UIHANDLER::Home() {
  // The loading screen's bar runs on game time.
  engine::Time::setTimeScale(1);
  AdFacade().HideTopBanner();
  // The loading screen reads where to go next: the main menu's value name.
  Prefs::SetString(K::NEXT_SCENE_NAME, "MainMenuLoading");
  engine::SceneManager::LoadScene("Loading");
}

// --- The task and warning lines -------------------------------------------------------

// Game time: a warning written just before a pause is still there after it.
void UIHANDLER::WarningTextHide() { Invoke("HideText", kHideTextDelay); }

void UIHANDLER::HideText() {
  // Both lines are emptied, whichever message prompted the call.
  if (engine::ui::Text* warning = StationLinks::WarningText()) warning->text.clear();
  if (engine::ui::Text* task = StationLinks::TaskText()) task->text.clear();
}

void UIHANDLER::ShowTouchControls(bool on) {
  if (!instance || !instance->TouchControlsPanel) return;
  engine::GameObject& go = *instance->TouchControlsPanel;
  // A panel with its own component is told to show or hide; one without it has its whole object
  // switched.
  if (auto* panel = go.GetComponent<kits::TouchControlsPanel>())
    on ? panel->Show() : panel->Hide();
  else
    go.SetActive(on);
}

void UIHANDLER::EnableNavigationCanvas(bool on) {
  if (!instance || !instance->NavigationCanvas) return;
  if (auto* canvas = instance->NavigationCanvas->GetComponent<engine::ui::Canvas>()) canvas->setEnabled(on);
}
