// The menus played with a gamepad alone, through engine::Input as the window feeds it: the
// first touch shows the focus on the screen's main button, the D-pad and the stick move
// it to the nearest button that way, A presses it, B takes the screen's way back; the
// settings' sliders step with left and right, a gamepad button being rebound is not
// taken for a move of the focus, and B closes an advert as it leaves any other screen.
// The slot screen's part is in the app's slot tests.
#include "game/frontend/comfort_settings.h"
#include "kits/ad_sdk/ad_sim.h"
#include "kits/ad_sdk/consent.h"
#include "kits/ad_sdk/full_screen_ad.h"
#include "kits/touch_controls/key_bindings.h"
#include "tests/scenes/frontend/flow/flow_fixture.h"

namespace flowtest {
namespace {

class GamepadMenuTest : public SceneFlowTest {
 protected:
  GamepadMenuTest() { Input::setGamepadConnected(true); }
  ~GamepadMenuTest() override { kits::KeyBindings::reset(); }

  void pad(GamepadButton b) {
    Input::setGamepadButton(b, true);
    play(kFrame);
    Input::setGamepadButton(b, false);
    play(kFrame);
  }
  std::string focused() {
    ui::Selectable* s = ui::EventSystem::get().gamepadFocus();
    return s ? s->gameObject().name() : "(none)";
  }
  bool shown(const char* name) {
    GameObject* go = GameObject::Find(name);
    return go && ui::IsVisible(*go);
  }
  // Moves the focus with `dir` until it rests on `name`, at most `steps` times.
  void padTo(GamepadButton dir, const std::string& name, int steps = 6) {
    for (int i = 0; i < steps && focused() != name; ++i) pad(dir);
    ASSERT_EQ(focused(), name);
  }
  void openMenu() {
    start("MainMenu");
    play(0.6);
    ASSERT_TRUE(shown("ShopContinueButton")) << "the menu opens on the coin offer";
  }
};

TEST_F(GamepadMenuTest, TheDpadMovesTheFocusAPressesAndBGoesBack) {
  openMenu();
  EXPECT_EQ(focused(), "(none)") << "no focus shows before the pad is touched";
  pad(GamepadButton::DPadDown);
  EXPECT_EQ(focused(), "ShopContinueButton") << "the first touch shows the main button, moving nothing";
  pad(GamepadButton::South);
  play(0.6);
  EXPECT_FALSE(shown("ShopContinueButton")) << "A pressed CONTINUE";
  EXPECT_EQ(focused(), "PlayButton") << "the closed card's focus goes to the menu's main button";

  pad(GamepadButton::DPadDown);
  const std::string below = focused();
  EXPECT_NE(below, "PlayButton");
  ASSERT_TRUE(below == "DailyRewardButton" || below == "RateUsButton") << below << ": the row under PLAY, near";
  padTo(GamepadButton::DPadLeft, "SettingsButton");
  pad(GamepadButton::DPadLeft);
  EXPECT_EQ(focused(), "SettingsButton") << "nothing further left: the focus stays";

  pad(GamepadButton::South);
  play(0.3);
  ASSERT_TRUE(shown("SettingsBackButton")) << "A opened the settings";
  EXPECT_NE(focused(), "SettingsButton") << "the covered menu gives the focus up to the card";
  pad(GamepadButton::East);
  play(0.3);
  EXPECT_FALSE(shown("SettingsBackButton")) << "B pressed BACK";

  // The stick moves it too, once a push however long it is held, then repeating.
  EXPECT_EQ(focused(), "PlayButton") << "the closed card's focus goes back to the main button";
  Input::setGamepadAxis(GamepadAxis::LeftY, 0.9f);
  play(0.2);
  EXPECT_EQ(focused(), below) << "a push down is one step, as the D-pad's";
  Input::setGamepadAxis(GamepadAxis::LeftY, 0);
  play(kFrame);
  Input::setGamepadAxis(GamepadAxis::LeftX, -0.9f);
  play(0.2);
  const std::string left = focused();
  EXPECT_NE(left, below);
  play(0.5);
  EXPECT_NE(focused(), left) << "held on, it repeats";
  Input::setGamepadAxis(GamepadAxis::LeftX, 0);
  play(kFrame);

  // The mouse takes over: the focus hides until the pad is touched again.
  Input::addMouseDelta({5, 0});
  play(kFrame);
  EXPECT_EQ(focused(), "(none)");
}

TEST_F(GamepadMenuTest, SlidersStepAndARebindIsNotAMove) {
  openMenu();
  openMoreSettingsFromTheMenu();
  pad(GamepadButton::DPadUp);
  EXPECT_EQ(focused(), "ResetKeysButton") << "the widest button shows first";
  // The music slider: found by walking the focus up the left column, as a player would.
  padTo(GamepadButton::DPadUp, "MusicVolumeSlider", 8);
  auto* slider = GameObject::Find("MusicVolumeSlider")->GetComponent<ui::Slider>();
  const float before = slider->value();
  pad(GamepadButton::DPadLeft);
  EXPECT_NEAR(slider->value(), before - 0.05f, 1e-4f) << "left steps the value down, the focus stays";
  EXPECT_EQ(focused(), "MusicVolumeSlider");
  EXPECT_NEAR(Prefs::GetFloat(ComfortSettings::kMusicVolumeKey), before - 0.05f, 1e-4f);

  padTo(GamepadButton::DPadDown, "ResetKeysButton", 8);
  padTo(GamepadButton::DPadRight, "PadPauseButton", 3);
  pad(GamepadButton::DPadUp);
  ASSERT_EQ(focused(), "PadActionButton");
  pad(GamepadButton::South);
  pad(GamepadButton::DPadDown);
  EXPECT_EQ(Prefs::GetString("PadAction"), "") << "the D-pad moves menus and is no binding";
  pad(GamepadButton::East);
  EXPECT_EQ(Prefs::GetString("PadAction"), "PAD B") << "B is the new action button, not a way back";
  EXPECT_TRUE(shown("ComfortBackButton"));
  EXPECT_EQ(kits::KeyBindings::padButton(kits::KeyAction::Use), GamepadButton::East);
}

TEST_F(GamepadMenuTest, BClosesAnAdvertAndSkipsAVideoWithoutItsReward) {
  ad_sdk::SimConfig c;
  c.seed = 5;
  rt.service<ad_sdk::AdSim>().configure(c);
  Prefs::SetInt(ad_sdk::consent::kAnswerKey, ad_sdk::consent::Allowed);
  auto advertUp = [] { return ad_sdk::FullScreenAd::current() != nullptr; };

  start("Splash");
  ASSERT_TRUE(waitFor(advertUp, 9)) << "the splash shows the app-open ad";
  play(2);
  pad(GamepadButton::East);
  EXPECT_FALSE(advertUp()) << "B pressed the advert's CLOSE";
  ASSERT_LT(playUntil("MainMenu", 3), 3) << "the splash goes on once the advert is closed";

  rt.loadSceneNow("ModeSelection");
  play(0.5);
  tap("VideoButton");
  ASSERT_TRUE(waitFor(advertUp, 1)) << "a rewarded video plays";
  play(2);
  pad(GamepadButton::East);
  EXPECT_FALSE(advertUp()) << "B skipped the video before its end";
  play(6);
  EXPECT_EQ(Prefs::GetInt("weathervideounlock"), 0) << "a skipped video pays nothing";
  EXPECT_EQ(rt.activeSceneName(), "ModeSelection") << "B took the advert away, not the screen under it";

  tap("VideoButton");
  ASSERT_TRUE(waitFor(advertUp, 1));
  play(5.5);
  pad(GamepadButton::East);
  EXPECT_FALSE(advertUp()) << "B closed the finished video";
  EXPECT_EQ(Prefs::GetInt("weathervideounlock"), 1) << "watched to the end, it paid";
  EXPECT_EQ(rt.activeSceneName(), "ModeSelection");
}

}  // namespace
}  // namespace flowtest
