// The main menu: the first-run grant, the coin balance, the offer panel, settings
// (sensitivity, music, effects, graphics quality), the daily-reward panel, rate us, more
// games, quit, and Play, which leads to the mode selection through the loading screen.
#pragma once

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

class MainMenuHandler : public engine::Component {
  GS_COMPONENT(MainMenuHandler)
 public:
  static constexpr int kFirstRunCoins = 500;
  static constexpr int kDailyRewardCoins = 100;
  static constexpr float kDefaultSensitivity = 2.0f;
  static constexpr float kPanelSeconds = 0.5f;

  static inline engine::Handle<MainMenuHandler> instance;

  engine::Handle<engine::ui::Text> MainMenuCashText;
  engine::Handle<engine::GameObject> MainMenuPannel, SettingPannel, QuitPannel, ShopPannel, DailyRewardPannel;
  engine::Handle<engine::ui::Button> EffectsButton;
  engine::Handle<engine::GameObject> EffectOnText, EffectOffText;
  engine::Handle<engine::ui::Button> MusicButton;
  engine::Handle<engine::GameObject> MusicOnText, MusicOffText;
  engine::ui::SpriteRef EffectButtonEnable, EffectButtonDisable, MusicButtonEnable, MusicButtonDisable;
  float SensitivityValue = 0;
  // The look sensitivity. Its value is stored under "SliderValue" every frame; the station's
  // first-person controller reads that key when the station starts (0 counts as unset).
  engine::Handle<engine::ui::Slider> slider;
  engine::Handle<engine::ui::Text> slidertext;
  std::string MoreAppAndriod;
  bool musicStatus = true;
  bool effectStatus = true;
  engine::Handle<engine::GameObject> lowselected, Highselected, ultraselected;
  // The desktop's interstitial switch: its button and its on/off labels.
  engine::Handle<engine::ui::Button> InterstitialsButton;
  engine::Handle<engine::GameObject> InterstitialsOnText, InterstitialsOffText;

  void Awake() override;
  void Start() override;
  void Update() override;

  void OnPlayClick();
  void OnSettingClick();
  void OnSettingBackClick();
  void OnQuitClick();
  void OnQuitNo();
  void OnQuitYes();
  void Shop_Btn_Click();
  void Shop_Btn_Back();
  // The welcome card's coin offer: the card makes way for the daily-reward panel, whose
  // video pays the coins it promises.
  void CoinOfferClick();
  void DailyRewardButtonClick();
  void DailyRewardNo();
  void DailyRewardYes();
  void DailyReward();
  void EffectsEnable();
  void MusicEnable();
  void QualitySelect(int q);
  void RateUsButtonClick();
  void MoreGamesButtonClick();
  void SetMainMenuCashText();
  // Switches interstitial ads off or on again (stored); rewarded offers stay either way.
  void InterstitialAdsToggle();
  void ShowInterstitialSetting();
  // The settings' AD CHOICES: the consent form again.
  void AdChoicesClick();

  // Both the main menu and the station run it when they start; it grants once per install.
  static void GrantFirstRunCoins();
  // The slider's label: rounded to two decimals, halves to even, shortest form ("2", "1.5").
  static std::string SliderLabel(float value);
  // The engine quality level of a menu choice; -1 for a choice outside 0..2.
  static int EngineQualityLevel(int q);
};
