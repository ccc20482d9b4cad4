// Reading, changing and applying the desktop settings.
#include "game/frontend/comfort_settings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/input.h"
#include "engine/store/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "game/core/colour_vision.h"
#include "game/frontend/sound/sound_manager.h"

using engine::Prefs;
using kits::KeyAction;
using kits::KeyBindings;

// Saved preferences are the source for most settings here. A handler writes its preference,
// applies it to the running game and calls refresh, which reads everything back into the labels
// and sliders; ApplySaved applies the stored values in one go. Choosing a key or a gamepad button
// takes several frames: rebind or rebindPad notes the action, Update watches for the press, and
// the new bindings are saved. At most one of the two waits is on at a time.
GS_METHODS(ComfortSettings, {"OpenComfort", &ComfortSettings::OpenComfort},
           {"CloseComfort", &ComfortSettings::CloseComfort},
           {"ToggleColourVision", &ComfortSettings::ToggleColourVision},
           {"ToggleInvertLook", &ComfortSettings::ToggleInvertLook},
           {"ToggleFullscreen", &ComfortSettings::ToggleFullscreen},
           {"ToggleMinimapTurns", &ComfortSettings::ToggleMinimapTurns}, {"UiScaleAuto", &ComfortSettings::UiScaleAuto},
           {"RebindForward", &ComfortSettings::RebindForward}, {"RebindBack", &ComfortSettings::RebindBack},
           {"RebindLeft", &ComfortSettings::RebindLeft}, {"RebindRight", &ComfortSettings::RebindRight},
           {"RebindAction", &ComfortSettings::RebindAction}, {"RebindPause", &ComfortSettings::RebindPause},
           {"RebindPadAction", &ComfortSettings::RebindPadAction},
           {"RebindPadPause", &ComfortSettings::RebindPadPause}, {"ResetKeys", &ComfortSettings::ResetKeys})

namespace {

// Also the number of KeyTexts entries that refresh walks, one per action in enum order.
constexpr int kActions = static_cast<int>(KeyAction::Count);
constexpr engine::Vec2 kReference{1280, 720};  // the size the screens are laid out for

// A missing key means full volume, which keeps it apart from a saved 0, meaning silence.
float savedVolume(const char* key) { return Prefs::HasKey(key) ? Prefs::GetFloat(key) : 1.0f; }

void click() { Sfx::Play(&AudioClipsSource::GenericButtonClip); }

std::string onOff(bool on) { return on ? "ON" : "OFF"; }

}  // namespace

// The action's name is part of the saved key, so renaming an action loses the player's binding for
// it.
std::string ComfortSettings::KeyPref(KeyAction a) { return "Key" + std::string(KeyBindings::actionName(a)); }

std::string ComfortSettings::PadPref(KeyAction a) { return "Pad" + std::string(KeyBindings::actionName(a)); }

bool ComfortSettings::InvertLook() { return Prefs::GetInt(kInvertLookKey) == 1; }

bool ComfortSettings::MinimapTurns() { return Prefs::GetInt(kMinimapTurnsKey) == 1; }

void ComfortSettings::ApplySaved() {
  // Defaults go in first; an action whose saved name gives no known key then simply keeps its
  // default.
  KeyBindings::reset();
  for (int i = 0; i < kActions; ++i) {
    const auto a = static_cast<KeyAction>(i);
    const engine::Key k = KeyBindings::keyNamed(Prefs::GetString(KeyPref(a)));
    if (k != engine::Key::Unknown) KeyBindings::bind(a, k);
  }
  for (KeyAction a : {KeyAction::Use, KeyAction::Pause}) {
    const engine::GamepadButton b = KeyBindings::padButtonNamed(Prefs::GetString(PadPref(a)));
    if (b != engine::GamepadButton::Count) KeyBindings::bindPad(a, b);
  }
  const float scale = Prefs::GetFloat(kUiScaleKey);
  // Zero or less means automatic and is passed on as 0; any other saved value is brought within
  // the limits.
  engine::ui::CanvasScaler::userPixelScale = scale > 0 ? std::clamp(scale, kMinUiScale, kMaxUiScale) : 0.0f;
  engine::Screen::setFullScreen(Prefs::GetInt(kFullscreenKey) == 1);
  // With neither volume saved, the sound manager keeps its own levels. With only one saved, the
  // other is set to full.
  if (Prefs::HasKey(kMusicVolumeKey) || Prefs::HasKey(kEffectsVolumeKey)) {
    if (SoundManager* s = SoundManager::Instance()) {
      s->setMusicVolume(savedVolume(kMusicVolumeKey));
      s->setEffectsVolume(savedVolume(kEffectsVolumeKey));
    }
  }
}

void ComfortSettings::Start() {
  if (UiScaleSlider) UiScaleSlider->onValueChanged.AddListener([this](float v) { onUiScale(v); });
  if (MusicSlider) MusicSlider->onValueChanged.AddListener([this](float v) { onMusic(v); });
  if (EffectsSlider) EffectsSlider->onValueChanged.AddListener([this](float v) { onEffects(v); });
  refresh();
}

void ComfortSettings::Update() {
  // The gamepad wait has its own check for Esc and its own refresh, so it is handled before the
  // early return for keys.
  if (waitingPad_) waitForPad();
  if (!waiting_) return;
  for (int v = 1; v < static_cast<int>(engine::Key::Count); ++v) {
    const auto k = static_cast<engine::Key>(v);
    if (!engine::Input::GetKeyDown(k)) continue;
    // Copied out because the wait ends here while the action is still needed below.
    const KeyAction a = *waiting_;
    waiting_.reset();
    // Esc gives up the wait, unless pause is the key being chosen.
    if (k == engine::Key::Escape && a != KeyAction::Pause) break;
    KeyBindings::bind(a, k);
    // A swap moves another action's key too; every binding is saved.
    for (int i = 0; i < kActions; ++i) {
      const auto each = static_cast<KeyAction>(i);
      Prefs::SetString(KeyPref(each), KeyBindings::nameOf(KeyBindings::key(each)));
    }
    break;
  }
  // Reached on each frame of a key wait, pressed or not; after a choice or Esc it replaces the
  // prompt with the key's name.
  refresh();
}

void ComfortSettings::OpenComfort() {
  click();
  if (ComfortPannel) ComfortPannel->SetActive(true);
  refresh();
}

void ComfortSettings::CloseComfort() {
  click();
  // Both waits end with the panel; otherwise the next press during play would be taken as a new
  // binding.
  waiting_.reset();
  waitingPad_.reset();
  if (ComfortPannel) ComfortPannel->SetActive(false);
}

void ComfortSettings::ToggleColourVision() {
  click();
  ColourVision::Set(!ColourVision::On());
  refresh();
}

void ComfortSettings::ToggleInvertLook() {
  click();
  Prefs::SetInt(kInvertLookKey, InvertLook() ? 0 : 1);
  refresh();
}

void ComfortSettings::ToggleFullscreen() {
  click();
  // Starts from the window's present state, not the saved one, so the button always flips what the
  // player sees.
  const bool on = !engine::Screen::fullScreen();
  Prefs::SetInt(kFullscreenKey, on ? 1 : 0);
  engine::Screen::setFullScreen(on);
  refresh();
}

void ComfortSettings::ToggleMinimapTurns() {
  click();
  Prefs::SetInt(kMinimapTurnsKey, MinimapTurns() ? 0 : 1);
  refresh();
}

void ComfortSettings::UiScaleAuto() {
  click();
  // 0 stands for automatic; ApplySaved and refresh both test for a scale above 0.
  Prefs::SetFloat(kUiScaleKey, 0);
  engine::ui::CanvasScaler::userPixelScale = 0;
  refresh();
}

void ComfortSettings::rebind(KeyAction a) {
  click();
  // Ends a gamepad wait first, so that one press cannot answer two prompts.
  waitingPad_.reset();
  waiting_ = a;
  refresh();
}

void ComfortSettings::rebindPad(KeyAction a) {
  click();
  waiting_.reset();
  waitingPad_ = a;
  refresh();
}

// Needs waitingPad_ to hold an action; Update calls it only then.
void ComfortSettings::waitForPad() {
  // The button pressed next is the new one, not a move of the menus' focus.
  engine::ui::EventSystem::get().claimGamepad();
  // Esc on the keyboard gives up; the next button pressed on the gamepad is the new one.
  if (engine::Input::GetKeyDown(engine::Key::Escape)) {
    waitingPad_.reset();
    refresh();
    return;
  }
  for (int v = 0; v < static_cast<int>(engine::GamepadButton::Count); ++v) {
    const auto b = static_cast<engine::GamepadButton>(v);
    // Buttons that may not be bound are passed over and the wait goes on.
    if (!KeyBindings::padBindable(b) || !engine::Input::GetGamepadButtonDown(b)) continue;
    KeyBindings::bindPad(*waitingPad_, b);
    waitingPad_.reset();
    // A swap moves the other's button too; both are saved.
    for (KeyAction a : {KeyAction::Use, KeyAction::Pause})
      Prefs::SetString(PadPref(a), KeyBindings::padNameOf(KeyBindings::padButton(a)));
    refresh();
    return;
  }
}

void ComfortSettings::ResetKeys() {
  click();
  waiting_.reset();
  waitingPad_.reset();
  // Puts the defaults in force now; deleting the saved names below makes ApplySaved keep them next
  // time.
  KeyBindings::reset();
  for (int i = 0; i < kActions; ++i) {
    Prefs::DeleteKey(KeyPref(static_cast<KeyAction>(i)));
    Prefs::DeleteKey(PadPref(static_cast<KeyAction>(i)));
  }
  refresh();
}

void ComfortSettings::onUiScale(float v) {
  // Moves made while refresh fills in the sliders are not the player's and must not be saved.
  if (refreshing_) return;
  // In steps of 5%, so the label reads a round figure.
  const float s = std::clamp(std::round(v * 20.0f) / 20.0f, kMinUiScale, kMaxUiScale);
  // Within the limits, a slider at 1.13 gives 22.6 steps, rounded to 23, so 1.15 is stored;
  // refresh then moves the slider onto that step.
  Prefs::SetFloat(kUiScaleKey, s);
  engine::ui::CanvasScaler::userPixelScale = s;
  refresh();
}

void ComfortSettings::onMusic(float v) {
  if (refreshing_) return;
  // Saved even when there is no sound manager; ApplySaved can hand the level over later.
  Prefs::SetFloat(kMusicVolumeKey, v);
  if (SoundManager* s = SoundManager::Instance()) s->setMusicVolume(v);
  refresh();
}

void ComfortSettings::onEffects(float v) {
  if (refreshing_) return;
  Prefs::SetFloat(kEffectsVolumeKey, v);
  if (SoundManager* s = SoundManager::Instance()) s->setEffectsVolume(v);
  refresh();
}

void ComfortSettings::refresh() {
  // While this is set, the slider handlers return at once. Without it, a notification from showing
  // AUTO as 1.0 could store a fixed 100% in its place.
  refreshing_ = true;
  const float scale = Prefs::GetFloat(kUiScaleKey);
  if (UiScaleSlider) UiScaleSlider->SetValueWithoutNotify(scale > 0 ? scale : 1.0f);
  if (UiScaleText) {
    // Rounded, not cut off, so a product just under 115 still reads 115%.
    std::string label = scale > 0 ? std::to_string(static_cast<int>(std::lround(scale * 100))) + "%" : "AUTO";
    // A scale bigger than the window holds is shown as what it gives.
    const float used = engine::ui::CanvasScaler::userScaleFor(
        kReference, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    // If 1.5 is saved and the window allows 1.25, the label reads "150% (125% FITS)". The small
    // margin keeps float noise from adding the note to a scale that does fit.
    if (scale > 0 && used + 0.001f < scale) label += " (" + std::to_string(static_cast<int>(std::lround(used * 100))) + "% FITS)";
    UiScaleText->text = label;
  }
  if (MusicSlider) MusicSlider->SetValueWithoutNotify(savedVolume(kMusicVolumeKey));
  if (EffectsSlider) EffectsSlider->SetValueWithoutNotify(savedVolume(kEffectsVolumeKey));
  if (ColourVisionText) ColourVisionText->text = onOff(ColourVision::On());
  if (InvertLookText) InvertLookText->text = onOff(InvertLook());
  // Asks the screen itself, so the label tells the actual state even if the saved one differs.
  if (FullscreenText) FullscreenText->text = engine::Screen::fullScreen() ? "FULLSCREEN" : "WINDOW";
  if (MinimapText) MinimapText->text = MinimapTurns() ? "TURNS WITH YOU" : "NORTH UP";
  for (int i = 0; i < kActions; ++i) {
    const auto a = static_cast<KeyAction>(i);
    // An empty waiting_ equals no action, so outside a wait every label shows its key's name.
    if (auto* t = KeyTexts[static_cast<size_t>(i)].get())
      t->text = waiting_ == a ? "PRESS A KEY" : KeyBindings::nameOf(KeyBindings::key(a));
  }
  // Use and Pause are the only actions with a gamepad label, the same pair that is loaded and
  // saved.
  const std::pair<engine::ui::Text*, KeyAction> pads[] = {{PadActionText.get(), KeyAction::Use},
                                                          {PadPauseText.get(), KeyAction::Pause}};
  for (const auto& [t, a] : pads)
    if (t) t->text = waitingPad_ == a ? "PRESS BUTTON" : KeyBindings::padNameOf(KeyBindings::padButton(a));
  // Has to be reached on every path: an early return above would leave the sliders ignored from
  // then on.
  refreshing_ = false;
}
