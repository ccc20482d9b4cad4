// The desktop settings screen played through its buttons: a walk key rebound with the next
// key pressed, kept in saved progress and applied again on the next start, Esc giving up a
// wait, the reset; the toggles and the UI scale saved and applied, a scale the window cannot
// hold shown as what it gives.
#include "engine/ui/canvas.h"
#include "game/core/colour_vision.h"
#include "game/frontend/comfort_settings.h"
#include "kits/hud_navigation/map_projection.h"
#include "kits/hud_navigation/mini_map.h"
#include "kits/touch_controls/first_person_controller.h"
#include "kits/touch_controls/look.h"
#include "kits/touch_controls/key_bindings.h"
#include "tests/scenes/frontend/flow/flow_fixture.h"

namespace flowtest {
namespace {

using kits::KeyAction;
using kits::KeyBindings;

// Any object by name, shown or hidden.
GameObject* objectNamed(const char* name) {
  for (GameObject* go : Runtime::current().objects())
    if (go->name() == name) return go;
  return nullptr;
}

class ComfortSettingsTest : public SceneFlowTest {
 protected:
  ~ComfortSettingsTest() override {
    KeyBindings::reset();
    ui::CanvasScaler::userPixelScale = 0;
    Screen::setFullScreen(false);
  }
  void openScreen() {
    start("MainMenu");
    play(0.6);
    openMoreSettingsFromTheMenu();
  }
  void pressKey(Key k) {
    Input::setKey(k, true);
    play(kFrame);
    Input::setKey(k, false);
    play(kFrame);
  }
  std::string label(const char* name) { return objectNamed(name)->GetComponent<ui::Text>()->text; }
};

TEST_F(ComfortSettingsTest, AWalkKeyIsReboundWithTheNextKeyAndKeptForTheNextStart) {
  openScreen();
  EXPECT_EQ(label("KeyForwardButtonLabel"), "W");
  tap("KeyForwardButton");
  play(0.1);
  EXPECT_EQ(label("KeyForwardButtonLabel"), "PRESS A KEY");
  pressKey(Key::I);
  EXPECT_EQ(label("KeyForwardButtonLabel"), "I");
  EXPECT_EQ(KeyBindings::key(KeyAction::Forward), Key::I);
  EXPECT_EQ(Prefs::GetString("KeyForward"), "I");

  // Esc gives up a wait and keeps the key.
  tap("KeyActionButton");
  play(0.1);
  pressKey(Key::Escape);
  EXPECT_EQ(label("KeyActionButtonLabel"), "E");
  EXPECT_EQ(KeyBindings::key(KeyAction::Use), Key::E);

  // A new start reads the saved key.
  KeyBindings::reset();
  ComfortSettings::ApplySaved();
  EXPECT_EQ(KeyBindings::key(KeyAction::Forward), Key::I);

  tap("ResetKeysButton");
  play(0.1);
  EXPECT_EQ(label("KeyForwardButtonLabel"), "W");
  EXPECT_FALSE(Prefs::HasKey("KeyForward"));
  EXPECT_EQ(KeyBindings::key(KeyAction::Forward), Key::W);
}

// A key another action already uses is swapped: walk forward on S gives walk back the W,
// both labels say so, both are saved and a new start reads them the same way.
TEST_F(ComfortSettingsTest, AKeyTakenByAnotherActionIsSwappedNotShared) {
  openScreen();
  tap("KeyForwardButton");
  play(0.1);
  pressKey(Key::S);
  EXPECT_EQ(label("KeyForwardButtonLabel"), "S");
  EXPECT_EQ(label("KeyBackButtonLabel"), "W") << "walk back took the old key";
  EXPECT_EQ(KeyBindings::key(KeyAction::Back), Key::W);

  // Pause onto the action's key, then the action back onto Esc: still one key each.
  tap("KeyPauseButton");
  play(0.1);
  pressKey(Key::E);
  EXPECT_EQ(label("KeyActionButtonLabel"), "ESC");
  tap("KeyActionButton");
  play(0.1);
  pressKey(Key::Q);
  EXPECT_EQ(label("KeyActionButtonLabel"), "Q");
  EXPECT_EQ(label("KeyPauseButtonLabel"), "E");

  KeyBindings::reset();
  ComfortSettings::ApplySaved();
  const Key expected[] = {Key::S, Key::W, Key::A, Key::D, Key::Q, Key::E};
  for (int i = 0; i < static_cast<int>(KeyAction::Count); ++i)
    EXPECT_EQ(KeyBindings::key(static_cast<KeyAction>(i)), expected[i])
        << KeyBindings::actionName(static_cast<KeyAction>(i)) << " after a new start";

  // Bindings saved by an older version that let two actions share S come back apart.
  KeyBindings::reset();
  Prefs::SetString("KeyForward", "S");
  Prefs::SetString("KeyBack", "S");
  ComfortSettings::ApplySaved();
  EXPECT_NE(KeyBindings::key(KeyAction::Forward), KeyBindings::key(KeyAction::Back));
}

TEST_F(ComfortSettingsTest, AGamepadButtonIsReboundWithTheNextButtonAndKeptForTheNextStart) {
  openScreen();
  EXPECT_EQ(label("PadActionButtonLabel"), "PAD A");
  EXPECT_EQ(label("PadPauseButtonLabel"), "PAD START");
  tap("PadActionButton");
  play(0.1);
  EXPECT_EQ(label("PadActionButtonLabel"), "PRESS BUTTON");
  pressKey(Key::E);
  EXPECT_EQ(label("PadActionButtonLabel"), "PRESS BUTTON") << "a key does not answer a button's wait";
  Input::setGamepadButton(GamepadButton::RightShoulder, true);
  play(kFrame);
  Input::setGamepadButton(GamepadButton::RightShoulder, false);
  play(kFrame);
  EXPECT_EQ(label("PadActionButtonLabel"), "PAD RB");
  EXPECT_EQ(Prefs::GetString("PadAction"), "PAD RB");
  EXPECT_EQ(KeyBindings::padButton(KeyAction::Use), GamepadButton::RightShoulder);

  tap("PadPauseButton");
  play(0.1);
  pressKey(Key::Escape);
  EXPECT_EQ(label("PadPauseButtonLabel"), "PAD START") << "Esc gives up the wait";

  KeyBindings::reset();
  ComfortSettings::ApplySaved();
  EXPECT_EQ(KeyBindings::padButton(KeyAction::Use), GamepadButton::RightShoulder) << "a new start reads it";
  tap("ResetKeysButton");
  play(0.1);
  EXPECT_EQ(label("PadActionButtonLabel"), "PAD A");
  EXPECT_FALSE(Prefs::HasKey("PadAction"));
}

TEST_F(ComfortSettingsTest, TogglesAndTheScaleAreSavedAndApplied) {
  openScreen();
  EXPECT_EQ(label("UiScaleValue"), "AUTO");
  tap("ColourVisionButton");
  tap("InvertLookButton");
  tap("FullscreenButton");
  play(0.1);
  EXPECT_TRUE(ColourVision::On());
  EXPECT_EQ(label("ColourVisionButtonLabel"), "ON");
  EXPECT_EQ(Prefs::GetInt("InvertLook"), 1);
  EXPECT_EQ(label("FullscreenButtonLabel"), "FULLSCREEN");
  EXPECT_TRUE(Screen::fullScreen());

  auto* slider = objectNamed("UiScaleSlider")->GetComponent<ui::Slider>();
  slider->setValue(2.0f);
  play(0.1);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("UiScale"), 2.0f);
  EXPECT_EQ(label("UiScaleValue"), "200% (100% FITS)") << "a 1280x720 window holds the layout at 100% at most";
  slider->setValue(0.8f);
  play(0.1);
  EXPECT_EQ(label("UiScaleValue"), "80%");
  EXPECT_FLOAT_EQ(ui::CanvasScaler::userPixelScale, 0.8f);
  tap("UiScaleAutoButton");
  play(0.1);
  EXPECT_EQ(label("UiScaleValue"), "AUTO");
  EXPECT_EQ(ui::CanvasScaler::userPixelScale, 0.0f);

  auto* music = objectNamed("MusicVolumeSlider")->GetComponent<ui::Slider>();
  music->setValue(0.25f);
  play(0.1);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("MusicVolume"), 0.25f);
  EXPECT_FLOAT_EQ(SoundManager::Instance()->musicVolume(), 0.25f);

  tap("ComfortBackButton");
  play(0.1);
  EXPECT_FALSE(objectNamed("ComfortPannel")->activeSelf());
}

// The minimap setting, chosen on the settings screen, turns the station's map with the
// player's look; north up is the default.
TEST_F(ComfortSettingsTest, TheMinimapTurnsWithThePlayerOnceSetAndStaysNorthUpOtherwise) {
  openScreen();
  EXPECT_EQ(label("MinimapButtonLabel"), "NORTH UP");
  for (int turning = 0; turning < 2; ++turning) {
    if (turning) {
      openScreen();
      tap("MinimapButton");
      play(0.1);
      EXPECT_EQ(label("MinimapButtonLabel"), "TURNS WITH YOU");
      EXPECT_EQ(Prefs::GetInt("MinimapTurns"), 1);
    }
    for (const char* done : {"FirstAnimation", "AllTask", "SecondTask", "thirdTask"}) Prefs::SetInt(done, 1);
    start("DeserScene");
    play(1.0);
    auto* map = Runtime::current().findObjectOfType<kits::MiniMap>();
    auto* me = Runtime::current().findObjectOfType<kits::FirstPersonController>();
    ASSERT_TRUE(map && me);
    for (float look : {90.0f, 60.0f}) {
      me->setLookInput({look, 0});
      play(0.2);
      const float heading = kits::markerTurnFor(me->transform().forward());
      if (turning)
        EXPECT_NEAR(kits::signedDegrees(map->pictureTurn() + heading), 0.0f, 6.0f) << "after a look of " << look;
      else
        EXPECT_EQ(map->pictureTurn(), 0.0f);
    }
  }
  start("MainMenu");  // the station ends while its store is still there
}

}  // namespace
}  // namespace flowtest
