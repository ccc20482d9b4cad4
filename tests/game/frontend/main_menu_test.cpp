// The main menu's start-up, settings and panels on a small menu of its own widgets.
#include <gtest/gtest.h>

#include "engine/render/render_settings.h"
#include "game/ads/in_app_review.h"
#include "game/ads/reward_routes.h"
#include "game/frontend/main_menu_handler.h"
#include "game/frontend/screen_resolution_handler.h"
#include "kits/device/link_opener.h"
#include "kits/device/review.h"
#include "tests/game/frontend/frontend_fixture.h"

namespace fronttest {
namespace {

class MainMenuTest : public FrontendTest {
 protected:
  // The menu's widgets; the handler starts at the next frame.
  MainMenuHandler* buildMenu() {
    // The table must be there before the first frame, because the menu's start already plays the
    // button click and the music.
    clipTable();
    menu = GameObject::Create("MainMenuHandler")->AddComponent<MainMenuHandler>();
    menu->MainMenuCashText = text("CashText");
    menu->MainMenuPannel = widget("MainMenuPannel");
    menu->SettingPannel = widget("SettingPannel", false);
    menu->QuitPannel = widget("QuitPannel", false);
    menu->ShopPannel = widget("ShopPannel");
    // This panel is active but scaled to zero, unlike the inactive ones around it, because it
    // opens and closes by its scale.
    menu->ShopPannel->transform().setLocalScale(Vec3::zero());
    menu->DailyRewardPannel = widget("DailyRewardPannel", false);
    menu->EffectsButton = button("EffectsButton");
    menu->EffectOnText = widget("EffectOnText");
    menu->EffectOffText = widget("EffectOffText", false);
    menu->MusicButton = button("MusicButton");
    menu->MusicOnText = widget("MusicOnText");
    menu->MusicOffText = widget("MusicOffText", false);
    // Four separate sprites let the tests tell by pointer which one a button shows.
    menu->EffectButtonEnable = ui::MakeSolid("fxOn", 4, 4);
    menu->EffectButtonDisable = ui::MakeSolid("fxOff", 4, 4);
    menu->MusicButtonEnable = ui::MakeSolid("musicOn", 4, 4);
    menu->MusicButtonDisable = ui::MakeSolid("musicOff", 4, 4);
    GameObject* sliderGo = widget("SensitivitySlider");
    auto* s = sliderGo->AddComponent<ui::Slider>();
    // The range matters to the tests: a stored 9 ends up as 5, the upper end.
    s->minValue = 0.5f;
    s->maxValue = 5.0f;
    menu->slider = s;
    menu->slidertext = text("SliderText");
    menu->lowselected = widget("LowSelected", false);
    menu->Highselected = widget("HighSelected", false);
    menu->ultraselected = widget("UltraSelected", false);
    return menu;
  }
  // One frame is enough for the handler's Start and its first update, so values checked after it
  // reflect both.
  void start() { rt.step(1.0f / 60); }
  SoundManager& sound() { return *SoundManager::Instance(); }

  MainMenuHandler* menu = nullptr;
};

// The first-run grant: exactly 500 once per install, whichever screen runs it first.
struct GrantCase {
  const char* name;
  // Tells a key that was never stored from one stored as 0; when false, the flag value beside it
  // is not written.
  bool hasFlag;
  int flag;
  bool hasCoins;
  int coins;
  int coinsAfter;
  int flagAfter;
};

// Joins the menu fixture with the table below, so each row gets a fresh store and a fresh menu.
class FirstRunGrant : public MainMenuTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(FirstRunGrant, GrantsOnlyToAFreshPlayer) {
  const GrantCase& c = GetParam();
  if (c.hasFlag) Prefs::SetInt("FirstTimeCoin", c.flag);
  // Both keys are written before the menu is built, since the grant is decided in its start.
  if (c.hasCoins) Prefs::SetInt("Coins", c.coins);
  buildMenu();
  start();
  EXPECT_EQ(Prefs::GetInt("Coins"), c.coinsAfter);
  EXPECT_EQ(Prefs::GetInt("FirstTimeCoin"), c.flagAfter);
  // The label is a dollar sign followed by the plain number, so a debt reads "$-5".
  EXPECT_EQ(menu->MainMenuCashText->text, std::string("$").append(std::to_string(c.coinsAfter)));
  // A second start (the station, or the menu again) grants nothing more.
  MainMenuHandler::GrantFirstRunCoins();
  EXPECT_EQ(Prefs::GetInt("Coins"), c.coinsAfter);
}

// The grant needs a flag that is not set and a balance of zero or less. It sets the balance and
// does not add to it: -5 becomes 500, not 495. A player with 40 coins and no flag keeps the 40,
// and the flag stays 0. Once the flag is 1 neither zero nor a debt brings a second grant.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstRunGrant,
    ::testing::Values(GrantCase{"FreshInstall", false, 0, false, 0, 500, 1},
                      GrantCase{"SpentToZeroAfterTheGrant", true, 1, true, 0, 0, 1},
                      GrantCase{"NegativeBeforeAnyGrant", false, 0, true, -5, 500, 1},
                      GrantCase{"CoinsWithoutTheFlag", false, 0, true, 40, 40, 0},
                      GrantCase{"FlagSetWithDebt", true, 1, true, -5, -5, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The slider: 2 when nothing was stored, the stored value otherwise, its label rounded to
// two decimals with halves to even, and the stored key following the slider every frame.
TEST_F(MainMenuTest, SliderStartsAtTwoOnAFreshInstallAndStoresIt) {
  buildMenu();
  start();
  EXPECT_FLOAT_EQ(menu->slider->value(), 2.0f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("SliderValue"), 2.0f);
  // Trailing zeros are dropped, so the label is "2" and not "2.00".
  EXPECT_EQ(menu->slidertext->text, "2");
}

TEST_F(MainMenuTest, SliderTakesTheStoredValueAndTheKeyFollowsTheSlider) {
  Prefs::SetFloat("SliderValue", 3.25f);
  buildMenu();
  start();
  EXPECT_FLOAT_EQ(menu->SensitivityValue, 3.25f);
  EXPECT_FLOAT_EQ(menu->slider->value(), 3.25f);
  EXPECT_EQ(menu->slidertext->text, "3.25");
  menu->slider->setValue(4.125f);
  // The setter alone is not enough for the check; the key and the label catch up in the next
  // frame's update.
  rt.step(1.0f / 60);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("SliderValue"), 4.125f);
  // 4.125 is exact in binary, so this is a true tie between 4.12 and 4.13, and the even last digit
  // wins.
  EXPECT_EQ(menu->slidertext->text, "4.12") << "half to even";
}

TEST_F(MainMenuTest, AStoredValueOutsideTheSliderIsKeptForOneFrameThenTheSliderWins) {
  Prefs::SetFloat("SliderValue", 9.0f);
  buildMenu();
  rt.step(1.0f / 60);
  // Start stores the value it took; the frame's update then stores the slider's own.
  EXPECT_FLOAT_EQ(menu->SensitivityValue, 9.0f);
  // The slider cannot hold 9 and stops at its maximum of 5, which the update writes over the
  // stored 9. SensitivityValue still has the value Start read.
  EXPECT_FLOAT_EQ(Prefs::GetFloat("SliderValue"), 5.0f);
}

struct LabelCase {
  float value;
  const char* label;
};

// No menu is needed here, as SliderLabel is static and depends only on its argument.
class SliderLabelTable : public ::testing::TestWithParam<LabelCase> {};

TEST_P(SliderLabelTable, RoundsToTwoDecimalsHalvesToEven) {
  EXPECT_EQ(MainMenuHandler::SliderLabel(GetParam().value), GetParam().label) << GetParam().value;
}

// 1.125, 1.375 and 0.625 are exact in a float and so real ties: they go to 1.12, 1.38 and 0.62,
// each time to the even digit. 4.999 rounds to 5.00 and prints as "5"; 0.004 rounds down to "0".
INSTANTIATE_TEST_SUITE_P(Labels, SliderLabelTable,
                         ::testing::Values(LabelCase{2.0f, "2"}, LabelCase{2.5f, "2.5"}, LabelCase{1.125f, "1.12"},
                                           LabelCase{1.375f, "1.38"}, LabelCase{0.625f, "0.62"},
                                           LabelCase{1.0f / 3.0f, "0.33"}, LabelCase{4.999f, "5"},
                                           LabelCase{0.5f, "0.5"}, LabelCase{0.004f, "0"}));

// Quality: the mark of the choice alone, the engine level 0, 2 or 4, and the key stored;
// a choice outside 0..2 is stored and changes nothing else.
struct QualityCase {
  // The choice is also the value stored, while the engine level is twice the choice for 0, 1 and
  // 2.
  int choice;
  int engineLevel;
  bool low, high, ultra;
};

class QualityTable : public MainMenuTest, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(QualityTable, MarksLevelAndKey) {
  const QualityCase& c = GetParam();
  buildMenu();
  start();  // starts on the stored 0
  // Starting from choice 2 gives the out-of-range rows something to keep: their expected level 4
  // and ultra mark come from this call. For the rows 0 and 1 it shows that the earlier mark is
  // taken away.
  menu->QualitySelect(2);
  menu->QualitySelect(c.choice);
  // The key takes the choice even when it is out of range, so 3 and -1 are stored as they are.
  EXPECT_EQ(Prefs::GetInt("QualitySelet"), c.choice);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), c.engineLevel);
  EXPECT_EQ(menu->lowselected->activeSelf(), c.low);
  EXPECT_EQ(menu->Highselected->activeSelf(), c.high);
  EXPECT_EQ(menu->ultraselected->activeSelf(), c.ultra);
}

INSTANTIATE_TEST_SUITE_P(Choices, QualityTable,
                         ::testing::Values(QualityCase{0, 0, true, false, false}, QualityCase{1, 2, false, true, false},
                                           QualityCase{2, 4, false, false, true},
                                           // Out of range: the marks and level of the earlier choice stay.
                                           QualityCase{3, 4, false, false, true},
                                           QualityCase{-1, 4, false, false, true}));

TEST_F(MainMenuTest, StartAppliesTheStoredQualityWithAClick) {
  // The choice 1 is stored before the build, so the start has to turn it into engine level 2 and
  // the High mark by itself.
  Prefs::SetInt("QualitySelet", 1);
  buildMenu();
  start();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  EXPECT_TRUE(menu->Highselected->activeSelf());
  EXPECT_FALSE(menu->lowselected->activeSelf());
  // Applying the stored choice makes the same click as a press would, and exactly once.
  EXPECT_EQ(audio().starts("GenericButtonClip"), 1);
}

// The two sound toggles against the sound manager.
TEST_F(MainMenuTest, FreshStartPlaysMenuMusicWithBothTogglesOn) {
  buildMenu();
  start();
  EXPECT_TRUE(menu->effectStatus);
  EXPECT_TRUE(menu->musicStatus);
  EXPECT_TRUE(sound().background()->isPlaying());
  // One start means the music was not begun a second time within the first frame.
  EXPECT_EQ(audio().starts("MainMenuClip"), 1);
  EXPECT_TRUE(menu->EffectOnText->activeSelf());
  EXPECT_FALSE(menu->EffectOffText->activeSelf());
}

TEST_F(MainMenuTest, StoredEffectsOffStartsWithTheToggleOffAndNoMusic) {
  // The setting is stored as the text "False", not as a number, and has to be in place before the
  // menu starts.
  Prefs::SetString("sounds_settings_key", "False");
  buildMenu();
  start();
  EXPECT_FALSE(menu->effectStatus);
  EXPECT_FALSE(menu->EffectOnText->activeSelf());
  EXPECT_TRUE(menu->EffectOffText->activeSelf());
  EXPECT_EQ(menu->EffectsButton->GetComponent<ui::Image>()->overrideSprite, menu->EffectButtonDisable);
  EXPECT_EQ(audio().starts("MainMenuClip"), 0);
  // No voice at all is active, so the click that normally comes with the stored quality is silent
  // too.
  EXPECT_EQ(audio().voiceCount(), 0);
  // Music stays off at this start because effects are off, even though the music toggle itself
  // still shows on.
  EXPECT_TRUE(menu->musicStatus) << "the music flag is not stored";
}

TEST_F(MainMenuTest, EffectsToggleDrivesTheSoundManagerAndLogsTheStatus) {
  buildMenu();
  start();
  LogCapture log;
  menu->EffectsEnable();
  EXPECT_FALSE(sound().EffectsEnabled());
  // The status is joined to the text without a space, and the check depends on that exact form.
  EXPECT_TRUE(log.contains("Effects StatusFalse", LogLevel::Info));
  // The menu's start has already played this clip once, so the log is emptied to count only what
  // follows.
  audio().clearLog();
  // The clip is named by a member pointer and looked up in the scene's clip table, which buildMenu
  // placed.
  Sfx::Play(&AudioClipsSource::GenericButtonClip);
  EXPECT_EQ(audio().starts("GenericButtonClip"), 0) << "no effect plays with effects off";
  menu->EffectsEnable();
  EXPECT_TRUE(sound().EffectsEnabled());
  EXPECT_TRUE(log.contains("Effects StatusTrue", LogLevel::Info));
  EXPECT_EQ(menu->EffectsButton->GetComponent<ui::Image>()->overrideSprite, menu->EffectButtonEnable);
  EXPECT_FALSE(Prefs::HasKey("sounds_settings_key")) << "the toggles last for the run only";
}

TEST_F(MainMenuTest, BackFromTheStationTheMusicToggleShowsOffUntilPressed) {
  // The station switched music off for the rest of the run.
  sound().setMusicEnabled(false);
  buildMenu();
  start();
  EXPECT_FALSE(menu->musicStatus);
  EXPECT_TRUE(menu->MusicOffText->activeSelf());
  EXPECT_EQ(menu->MusicButton->GetComponent<ui::Image>()->overrideSprite, menu->MusicButtonDisable);
  EXPECT_FALSE(sound().background()->isPlaying()) << "the menu is silent";

  LogCapture log;
  menu->MusicEnable();
  EXPECT_TRUE(sound().MusicEnabled());
  EXPECT_TRUE(sound().background()->enabled());
  // One press has to do both: allow music again and start the track that the silent start left
  // out.
  EXPECT_TRUE(sound().background()->isPlaying());
  EXPECT_TRUE(menu->MusicOnText->activeSelf());
  EXPECT_TRUE(log.contains("Music StatusTrue", LogLevel::Info));
}

// Panels and ads.
TEST_F(MainMenuTest, OpensOnTheOfferPanelWhichScalesUpOnRealTime) {
  buildMenu();
  start();
  EXPECT_FALSE(menu->MainMenuPannel->activeSelf());
  EXPECT_TRUE(ads().topBannerShown());
  EXPECT_FALSE(ads().bigBannerShown());
  Time::setTimeScale(0);  // menus animate even while the game stands still
  // With the scale at 0 only real time moves, and 0.6 s of it is enough for the panel to reach
  // full size.
  rt.runFor(0.6, 1.0f / 60);
  EXPECT_NEAR(menu->ShopPannel->transform().localScale().x, 1.0f, 1e-4);
  menu->Shop_Btn_Back();
  // Halfway through the closing the main panel must still be hidden; the second 0.3 s completes
  // the 0.6 s and brings it up.
  rt.runFor(0.3, 1.0f / 60);
  EXPECT_FALSE(menu->MainMenuPannel->activeSelf()) << "the main panel shows once the panel has closed";
  rt.runFor(0.3, 1.0f / 60);
  EXPECT_NEAR(menu->ShopPannel->transform().localScale().x, 0.0f, 1e-4);
  EXPECT_TRUE(menu->MainMenuPannel->activeSelf());
  // The shared fixture does not set the time scale, so the test puts it back itself.
  Time::setTimeScale(1);
}

TEST_F(MainMenuTest, SettingsQuitAndDailyRewardPanelsSwitchWithTheirBanners) {
  buildMenu();
  start();
  // The menu opens on the offer panel with the main panel hidden. Closing it and waiting until the
  // main panel is back makes the later check meaningful, that opening the settings hides it.
  menu->Shop_Btn_Back();
  rt.runFor(0.6, 1.0f / 60);
  menu->OnSettingClick();
  EXPECT_TRUE(menu->SettingPannel->activeSelf());
  EXPECT_FALSE(menu->MainMenuPannel->activeSelf());
  menu->OnSettingBackClick();
  EXPECT_FALSE(menu->SettingPannel->activeSelf());
  EXPECT_TRUE(menu->MainMenuPannel->activeSelf());

  menu->OnQuitClick();
  EXPECT_TRUE(menu->QuitPannel->activeSelf());
  // The big banner goes with the quit and daily reward panels: it comes up with the panel and
  // leaves when the answer is no.
  EXPECT_TRUE(ads().bigBannerShown());
  menu->OnQuitNo();
  EXPECT_FALSE(menu->QuitPannel->activeSelf());
  EXPECT_FALSE(ads().bigBannerShown());

  menu->DailyRewardButtonClick();
  EXPECT_TRUE(menu->DailyRewardPannel->activeSelf());
  EXPECT_TRUE(ads().bigBannerShown());
  menu->DailyRewardNo();
  EXPECT_FALSE(menu->DailyRewardPannel->activeSelf());
  EXPECT_FALSE(ads().bigBannerShown());
}

TEST_F(MainMenuTest, DailyRewardCoinsArriveOnlyThroughTheRewardRoute) {
  buildMenu();
  start();
  // Read after the start, so the first-run grant is already included and only the reward can
  // change the balance.
  int before = Prefs::GetInt("Coins");
  menu->DailyRewardButtonClick();
  menu->DailyRewardYes();
  // Saying yes only records which reward is wanted; the coins wait until the video is reported
  // complete.
  EXPECT_EQ(ads().adId, 6);
  // A full second passes without a report, which shows that no timer or update pays the coins.
  rt.stepFrames(10, 0.1f);
  EXPECT_EQ(Prefs::GetInt("Coins"), before) << "no video shown, nothing credited";
  EXPECT_TRUE(menu->DailyRewardPannel->activeSelf()) << "and the panel stays open";

  // The report pays 100, closes the panel with its banner and renews the cash label in the same
  // call, with no frame in between.
  ads().RewardedVideoComplete();  // the network reports the reward
  EXPECT_EQ(Prefs::GetInt("Coins"), before + 100);
  EXPECT_FALSE(menu->DailyRewardPannel->activeSelf());
  EXPECT_FALSE(ads().bigBannerShown());
  EXPECT_EQ(menu->MainMenuCashText->text, std::string("$").append(std::to_string(before + 100)));

  ads().adId = 1;  // the daily reward timer's route pays the same
  ads().RewardedVideoComplete();
  // Two completed videos, one by id 6 and one by id 1, add 100 each.
  EXPECT_EQ(Prefs::GetInt("Coins"), before + 200);
}

TEST_F(MainMenuTest, PlayHidesTheBannerAndHandsOverToTheLoadingScreen) {
  // The target scene has to be registered before the click, or there would be nothing for the menu
  // to load.
  rt.registerScene("Loading", [] {});
  buildMenu();
  start();
  menu->OnPlayClick();
  EXPECT_FALSE(ads().topBannerShown());
  // The loading screen learns where to go next through this key, so it must be stored before the
  // scene changes.
  EXPECT_EQ(Prefs::GetString("NextSceneName"), "ModeSelectionLoading");
  // The click only asks for the scene; the change happens in the following frame.
  rt.step(1.0f / 60);
  EXPECT_EQ(rt.activeSceneName(), "Loading");
}

TEST_F(MainMenuTest, QuitYesEndsTheRunWithTheStoreFlushed) {
  buildMenu();
  start();
  // The menu's start has already written values such as the coin grant, so there is unsaved data
  // for the quit to flush.
  EXPECT_TRUE(store->dirty());
  menu->OnQuitYes();
  EXPECT_TRUE(rt.quitRequested());
  EXPECT_FALSE(store->dirty());
}

TEST_F(MainMenuTest, RateUsAsksForAReviewAndMoreGamesOpensTheLinkWithoutAShell) {
  std::vector<std::vector<std::string>> spawned;
  // The spawner replaces the launch of a real program and records the arguments. Returning true
  // reports success to the opener.
  device::LinkOpener::setSpawner([&spawned](const std::vector<std::string>& argv) {
    spawned.push_back(argv);
    return true;
  });
  buildMenu();
  // The address is set before the first frame, like the other fields of the menu.
  menu->MoreAppAndriod = "https://example.com/games";
  start();
  int coins = Prefs::GetInt("Coins");
  menu->MoreGamesButtonClick();
  ASSERT_EQ(spawned.size(), 1u);
  // Program and address are two separate arguments, so no shell gets to interpret characters
  // inside the address.
  EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", "https://example.com/games"}));

  menu->RateUsButtonClick();
  // Half a second of frames gives the review card time to appear before it is clicked by its
  // widget name.
  rt.stepFrames(30, 1.0f / 60.0f);
  ASSERT_NE(device::ReviewCard::current(), nullptr) << "the review card is up";
  ASSERT_TRUE(ui::EventSystem::get().click("ReviewRateButton"));
  ASSERT_EQ(spawned.size(), 2u);
  EXPECT_EQ(spawned[1][1], InAppReview::Get().reviewPage);
  // Asking for a review pays no coins.
  EXPECT_EQ(Prefs::GetInt("Coins"), coins);
  // The recorder holds a reference to the local list, so it is removed before that list goes out
  // of scope.
  device::LinkOpener::setSpawner({});
}

// Wide screens: every canvas scaler, hidden ones too, matches the height more.
struct RatioCase {
  int width, height;
  float match;
};

class ScreenRatioTable : public FrontendTest, public ::testing::WithParamInterface<RatioCase> {};

TEST_P(ScreenRatioTable, SetsTheMatchOfEveryScaler) {
  Screen::setSize(GetParam().width, GetParam().height);
  auto* shown = GameObject::Create("Shown");
  shown->AddComponent<ui::Canvas>();
  auto* a = shown->AddComponent<ui::CanvasScaler>();
  // 0.3 is a value the handler does not set for a wide screen, so the rows that expect 0.3 prove
  // the scaler was left alone.
  a->matchWidthOrHeight = 0.3f;
  auto* hidden = GameObject::Create("Hidden");
  hidden->AddComponent<ui::Canvas>();
  auto* b = hidden->AddComponent<ui::CanvasScaler>();
  b->matchWidthOrHeight = 0.3f;
  // The hidden object shows that the handler's search also covers inactive canvases.
  hidden->SetActive(false);
  GameObject::Create("ScreenResolutionHandler")->AddComponent<ScreenResolutionHandler>();
  rt.step(1.0f / 60);
  EXPECT_FLOAT_EQ(a->matchWidthOrHeight, GetParam().match);
  EXPECT_FLOAT_EQ(b->matchWidthOrHeight, GetParam().match);
}

// 2400 by 1080 is about 2.22 and gives 1, while exactly 2.0 (2160 by 1080) still gives 0.8. 1280
// by 720, about 1.78, also gives 0.8, but 1.7 and 1.33 leave the match as it was. The steps
// therefore lie between 1.7 and 1.78 and just above 2.0, up to 2.22.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenRatioTable,
                         ::testing::Values(RatioCase{2400, 1080, 1.0f}, RatioCase{1920, 1080, 0.8f},
                                           RatioCase{1600, 1200, 0.3f}, RatioCase{2160, 1080, 0.8f},
                                           RatioCase{1700, 1000, 0.3f}, RatioCase{1280, 720, 0.8f}));

}  // namespace
}  // namespace fronttest
