// The desktop player's settings beside the menu's own: UI scale, colour-vision mode, music
// and effects volume, invert look, window or fullscreen, and the keys for walking, the
// action and pause, with a reset. Each is saved at once and applied where it acts; a scene
// builder calls ApplySaved so that every scene starts with them.
#pragma once

#include <array>
#include <optional>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "kits/touch_controls/key_bindings.h"

class ComfortSettings : public engine::Component {
  GS_COMPONENT(ComfortSettings)
 public:
  static constexpr const char* kUiScaleKey = "UiScale";  // 0: fill the window (the default)
  static constexpr const char* kMusicVolumeKey = "MusicVolume";
  static constexpr const char* kEffectsVolumeKey = "EffectsVolume";
  static constexpr const char* kInvertLookKey = "InvertLook";
  static constexpr const char* kFullscreenKey = "Fullscreen";
  static constexpr const char* kMinimapTurnsKey = "MinimapTurns";  // 1: turns with the player; else north up
  static constexpr float kMinUiScale = 0.75f, kMaxUiScale = 2.0f;

  // The saved key of an action's binding: "Key" + its name ("KeyForward").
  static std::string KeyPref(kits::KeyAction a);
  // The saved key of an action's gamepad button: "Pad" + its name ("PadAction").
  static std::string PadPref(kits::KeyAction a);
  // Reads every saved setting and applies it (bindings, UI scale, fullscreen, volumes).
  static void ApplySaved();
  static bool InvertLook();
  static bool MinimapTurns();

  engine::Handle<engine::GameObject> ComfortPannel;
  engine::Handle<engine::ui::Slider> UiScaleSlider, MusicSlider, EffectsSlider;
  engine::Handle<engine::ui::Text> UiScaleText, ColourVisionText, InvertLookText, FullscreenText, MinimapText;
  std::array<engine::Handle<engine::ui::Text>, static_cast<size_t>(kits::KeyAction::Count)> KeyTexts;
  engine::Handle<engine::ui::Text> PadActionText, PadPauseText;

  void Start() override;
  void Update() override;

  void OpenComfort();
  void CloseComfort();
  void ToggleColourVision();
  void ToggleInvertLook();
  void ToggleFullscreen();
  void ToggleMinimapTurns();
  void UiScaleAuto();
  void RebindForward() { rebind(kits::KeyAction::Forward); }
  void RebindBack() { rebind(kits::KeyAction::Back); }
  void RebindLeft() { rebind(kits::KeyAction::Left); }
  void RebindRight() { rebind(kits::KeyAction::Right); }
  void RebindAction() { rebind(kits::KeyAction::Use); }
  void RebindPause() { rebind(kits::KeyAction::Pause); }
  void RebindPadAction() { rebindPad(kits::KeyAction::Use); }
  void RebindPadPause() { rebindPad(kits::KeyAction::Pause); }
  void ResetKeys();

  // The action waiting for its new key, if any.
  std::optional<kits::KeyAction> waitingForKey() const { return waiting_; }

 private:
  void rebind(kits::KeyAction a);
  void rebindPad(kits::KeyAction a);
  void waitForPad();
  void refresh();
  void onUiScale(float v);
  void onMusic(float v);
  void onEffects(float v);

  std::optional<kits::KeyAction> waiting_;
  std::optional<kits::KeyAction> waitingPad_;
  bool refreshing_ = false;
};
