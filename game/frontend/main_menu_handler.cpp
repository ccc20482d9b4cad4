// Main menu operations, bound to its buttons by name.
#include "game/frontend/main_menu_handler.h"

#include <charconv>
#include <cmath>

#include "engine/render/render_settings.h"
#include "engine/store/prefs.h"
#include "game/ads/ad_settings.h"
#include "game/ads/in_app_review.h"
#include "game/ads/monetiation_manager_network.h"
#include "game/ads/monetization_manager_mediation.h"
#include "game/ads/reward_routes.h"
#include "game/core/pref_constaint.h"
#include "game/core/station_stats.h"
#include "game/core/singleton.h"
#include "game/frontend/sound/audio_clips_source.h"
#include "game/frontend/loading_screen.h"
#include "game/frontend/sound/sound_manager.h"
#include "kits/device/link_opener.h"
#include "kits/tween/tween.h"
#include "engine/core/saturate.h"

// Runs the main menu. Start grants the first coins, restores sensitivity, quality and the sound
// switches, and opens the offer panel; after that the buttons reach the methods in this table by
// name. Balance, sensitivity and quality live in the prefs, while the two sound flags mirror the
// sound manager. A rewarded video is requested by DailyRewardYes and pays out in DailyReward,
// through a route bound in Awake.
GS_METHODS(MainMenuHandler, {"OnPlayClick", &MainMenuHandler::OnPlayClick},
           {"OnSettingClick", &MainMenuHandler::OnSettingClick},
           {"OnSettingBackClick", &MainMenuHandler::OnSettingBackClick},
           {"OnQuitClick", &MainMenuHandler::OnQuitClick}, {"OnQuitNo", &MainMenuHandler::OnQuitNo},
           {"OnQuitYes", &MainMenuHandler::OnQuitYes}, {"Shop_Btn_Click", &MainMenuHandler::Shop_Btn_Click},
           {"Shop_Btn_Back", &MainMenuHandler::Shop_Btn_Back},
           {"CoinOfferClick", &MainMenuHandler::CoinOfferClick},
           {"DailyRewardButtonClick", &MainMenuHandler::DailyRewardButtonClick},
           {"DailyRewardNo", &MainMenuHandler::DailyRewardNo},
           {"DailyRewardYes", &MainMenuHandler::DailyRewardYes}, {"DailyReward", &MainMenuHandler::DailyReward},
           {"EffectsEnable", &MainMenuHandler::EffectsEnable}, {"MusicEnable", &MainMenuHandler::MusicEnable},
           {"RateUsButtonClick", &MainMenuHandler::RateUsButtonClick},
           {"MoreGamesButtonClick", &MainMenuHandler::MoreGamesButtonClick},
           {"SetMainMenuCashText", &MainMenuHandler::SetMainMenuCashText},
           {"InterstitialAdsToggle", &MainMenuHandler::InterstitialAdsToggle},
           {"AdChoicesClick", &MainMenuHandler::AdChoicesClick})

namespace {

constexpr int kDailyRewardTimerRoute = 1;
constexpr int kDailyRewardPanelRoute = 6;

void click() { Sfx::Play(&AudioClipsSource::GenericButtonClip); }

// Does nothing for an unset handle, so a scene may leave out a panel or label.
void show(const engine::Handle<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void setButtonSprite(const engine::Handle<engine::ui::Button>& button, const engine::ui::SpriteRef& sprite) {
  if (!button) return;
  if (auto* image = button->GetComponent<engine::ui::Image>()) image->overrideSprite = sprite;
}

const char* flagText(bool on) { return on ? "True" : "False"; }

}  // namespace

void MainMenuHandler::Awake() {
  instance_field::LastOneWins(instance, this);
  // Both routes end in the same payout. The method is given by its name, so renaming it means
  // changing these strings and the table together.
  RewardRoutes::Bind(kDailyRewardTimerRoute, this, "DailyReward");
  RewardRoutes::Bind(kDailyRewardPanelRoute, this, "DailyReward");
}

// The flag is written only together with the grant. A player who starts with 50 coins and no flag
// gets nothing and stays unflagged, so the grant is still open at a later start with a balance of
// 0 or less.
void MainMenuHandler::GrantFirstRunCoins() {
  if (engine::Prefs::GetInt(PrefLiteral::FirstTimeCoin) == 0 && engine::Prefs::GetInt(PrefConstaint::Total_Coins) <= 0) {
    engine::Prefs::SetInt(PrefConstaint::Total_Coins, kFirstRunCoins);
    engine::Prefs::SetInt(PrefLiteral::FirstTimeCoin, 1);
  }
}

void MainMenuHandler::Start() {
  // Must come before SetMainMenuCashText below, so that the label already shows the granted coins.
  GrantFirstRunCoins();

  SensitivityValue = engine::Prefs::GetFloat(PrefConstaint::SliderValue);
  float taken = SensitivityValue;
  if (slider) {
    if (SensitivityValue == 0.0f) {
      // Never stored: the default, as the slider can hold it.
      slider->setValue(kDefaultSensitivity);
      // Read back from the slider, whose range may not hold the default exactly.
      taken = slider->value();
    } else {
      slider->setValue(SensitivityValue);
    }
  } else if (SensitivityValue == 0.0f) {
    taken = kDefaultSensitivity;
  }
  // Without a slider Update writes nothing, so this is the line that leaves a usable value in the
  // prefs instead of 0.
  engine::Prefs::SetFloat(PrefConstaint::SliderValue, taken);

  SoundManager* sound = SoundManager::Instance();
  if (sound) sound->PlayBackgroundMusic(AudioClipsSource::Clip(&AudioClipsSource::MainMenuClip));

  QualitySelect(engine::Prefs::GetInt(PrefConstaint::QualitySelected));

  // The toggles start on; bring them in line with what the sound manager has.
  if (sound && !sound->EnableSounds()) EffectsEnable();
  // The call flips the flag from true to false, which is why it runs only when the manager has
  // music off.
  if (sound && !sound->MusicEnabled()) MusicEnable();

  ShowInterstitialSetting();
  // The menu opens behind the offer panel: this hides the main panel, and Shop_Btn_Back brings it
  // back.
  Shop_Btn_Click();
  SetMainMenuCashText();

  MonetizationManagerMediation& ads = AdFacade();
  ads.ShowTopBanner();
  ads.HideBigBannerAd();
}

void MainMenuHandler::Update() {
  if (!slider) return;
  engine::Prefs::SetFloat(PrefConstaint::SliderValue, slider->value());
  if (slidertext) slidertext->text = SliderLabel(slider->value());
}

// A value of 0.125 becomes 12.5, rounds to the even 12 and gives "0.12"; 0.375 becomes 37.5,
// rounds to 38 and gives "0.38".
std::string MainMenuHandler::SliderLabel(float value) {
  // Two decimals with halves to even (the default rounding mode), then the shortest text
  // that reads back as the rounded number.
  double rounded = std::nearbyint(static_cast<double>(value) * 100.0) / 100.0;
  // An input of -0.001 rounds to negative zero, which compares equal to 0.0 and so is replaced by
  // the positive one.
  if (rounded == 0.0) rounded = 0.0;  // no "-0"
  char buf[32];
  // The shortest form of a double fits in 32 characters, so the error code is not checked. No
  // terminator is written, hence the string is built from the pointer range.
  auto res = std::to_chars(buf, buf + sizeof buf, rounded);
  return std::string(buf, res.ptr);
}

void MainMenuHandler::OnPlayClick() {
  click();
  AdFacade().HideTopBanner();
  LoadThroughLoadingScreen(LoadingScreen::ModeSelectionLoading);
}

void MainMenuHandler::OnSettingClick() {
  click();
  show(MainMenuPannel, false);
  show(SettingPannel, true);
}

void MainMenuHandler::OnSettingBackClick() {
  click();
  show(SettingPannel, false);
  show(MainMenuPannel, true);
}

void MainMenuHandler::OnQuitClick() {
  click();
  show(MainMenuPannel, false);
  show(QuitPannel, true);
  AdFacade().ShowBigBannerAd();
}

void MainMenuHandler::OnQuitNo() {
  click();
  show(MainMenuPannel, true);
  show(QuitPannel, false);
  AdFacade().HideBigBannerAd();
}

void MainMenuHandler::OnQuitYes() {
  // The run ends at the end of this frame; what the store holds is written out first.
  engine::Prefs::Save();
  engine::Application::Quit();
}

void MainMenuHandler::Shop_Btn_Click() {
  show(MainMenuPannel, false);
  if (!ShopPannel) return;
  ShopPannel->SetActive(true);
  // Stops a closing animation that may still be running, which would pull the scale towards 0
  // against this one.
  tween::Kill(ShopPannel.get());
  tween::Scale(ShopPannel.get(), 1.0f, kPanelSeconds).setEase(tween::Ease::InOutBack).setIgnoreTimeScale();
}

void MainMenuHandler::Shop_Btn_Back() {
  SetMainMenuCashText();
  if (!ShopPannel) {
    show(MainMenuPannel, true);
    return;
  }
  tween::Kill(ShopPannel.get());
  // The callback runs half a second later and holds its own copy of the handle, so it does not
  // depend on this component still being there.
  engine::Handle<engine::GameObject> mainPanel = MainMenuPannel;
  // The panel shrinks to nothing but stays active, and the main panel appears only once the
  // shrinking is done.
  tween::Scale(ShopPannel.get(), 0.0f, kPanelSeconds)
      .setEase(tween::Ease::InOutBack)
      .setIgnoreTimeScale()
      .setOnComplete([mainPanel] { show(mainPanel, true); });
}

void MainMenuHandler::CoinOfferClick() {
  Shop_Btn_Back();
  DailyRewardButtonClick();
}

void MainMenuHandler::DailyRewardButtonClick() {
  click();
  show(DailyRewardPannel, true);
  AdFacade().ShowBigBannerAd();
}

void MainMenuHandler::DailyRewardNo() {
  click();
  show(DailyRewardPannel, false);
  AdFacade().HideBigBannerAd();
}

void MainMenuHandler::DailyRewardYes() {
  click();
  MonetizationManagerMediation& ads = AdFacade();
  // Set before the video is requested, as it carries the route number that Awake bound to
  // DailyReward. No coins are paid here.
  ads.adId = kDailyRewardPanelRoute;
  ads.ShowRewardedVideoMediation();
}

void MainMenuHandler::DailyReward() {
  // The saturating sum keeps a balance near the integer limit from wrapping to a negative one; 250
  // simply becomes 350.
  engine::Prefs::SetInt(PrefConstaint::Total_Coins,
                        engine::addSaturated(engine::Prefs::GetInt(PrefConstaint::Total_Coins), kDailyRewardCoins));
  StationStats::Earned(CoinSource::Rewards, kDailyRewardCoins);
  show(DailyRewardPannel, false);
  AdFacade().HideBigBannerAd();
  SetMainMenuCashText();
}

// Flips the switch, whatever its name says, then brings picture, labels and sound manager in line
// with the new flag. Start relies on this to turn the initial true into false.
void MainMenuHandler::EffectsEnable() {
  click();
  effectStatus = !effectStatus;
  setButtonSprite(EffectsButton, effectStatus ? EffectButtonEnable : EffectButtonDisable);
  show(EffectOnText, effectStatus);
  show(EffectOffText, !effectStatus);
  if (SoundManager* sound = SoundManager::Instance()) sound->setEffectsEnabled(effectStatus);
  engine::Log::Info(std::string("Effects Status") + flagText(effectStatus));
}

void MainMenuHandler::MusicEnable() {
  click();
  musicStatus = !musicStatus;
  setButtonSprite(MusicButton, musicStatus ? MusicButtonEnable : MusicButtonDisable);
  show(MusicOnText, musicStatus);
  show(MusicOffText, !musicStatus);
  if (SoundManager* sound = SoundManager::Instance()) sound->setMusicEnabled(musicStatus);
  engine::Log::Info(std::string("Music Status") + flagText(musicStatus));
}

// The three menu choices are spread over the engine's levels in steps of two, so choice 1 gives
// level 2.
int MainMenuHandler::EngineQualityLevel(int q) {
  switch (q) {
    case 0: return 0;
    case 1: return 2;
    case 2: return 4;
    default: return -1;
  }
}

void MainMenuHandler::QualitySelect(int q) {
  click();
  engine::Prefs::SetInt(PrefConstaint::QualitySelected, q);
  int level = EngineQualityLevel(q);
  // Returning here also leaves the three selection marks as they were.
  if (level < 0) return;  // stored, but it names no level
  engine::QualitySettings::SetQualityLevel(level);
  show(lowselected, q == 0);
  show(Highselected, q == 1);
  show(ultraselected, q == 2);
}

void MainMenuHandler::RateUsButtonClick() { InAppReview::Get().InitReview(); }

void MainMenuHandler::MoreGamesButtonClick() { device::LinkOpener::Open(MoreAppAndriod); }

void MainMenuHandler::InterstitialAdsToggle() {
  click();
  // The stored setting is the only state; the button is redrawn from it afterwards, with no flag
  // kept here.
  AdSettings::SetInterstitialsOn(!AdSettings::InterstitialsOn());
  ShowInterstitialSetting();
}

void MainMenuHandler::AdChoicesClick() {
  click();
  if (MonetiationManagerNetwork* net = AdNetwork()) net->AskConsentAgain();
}

void MainMenuHandler::ShowInterstitialSetting() {
  bool on = AdSettings::InterstitialsOn();
  // Shares the effects button's pictures, so replacing those changes this switch too.
  setButtonSprite(InterstitialsButton, on ? EffectButtonEnable : EffectButtonDisable);
  show(InterstitialsOnText, on);
  show(InterstitialsOffText, !on);
}

// Reads the balance afresh but is not called every frame, so code that changes the coins while the
// menu is open has to call it.
void MainMenuHandler::SetMainMenuCashText() {
  if (MainMenuCashText)
    MainMenuCashText->text = std::string("$").append(std::to_string(engine::Prefs::GetInt(PrefConstaint::Total_Coins)));
}
