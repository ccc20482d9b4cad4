// The HUD in the real station: counters on arrival, the pause menu over a frozen station
// through its buttons and the Esc key, Home through the loading screen, and a layout that
// keeps every widget on the screen and clear of the others at 1280x720 and 1920x1080.
#include <vector>

#include "engine/input/input.h"
#include "engine/render/render_settings.h"
#include "game/core/hud/uihandler.h"
#include "kits/touch_controls/first_person_controller.h"
#include "kits/touch_controls/key_bindings.h"
#include "tests/scenes/station/scenario/station_fixture.h"

namespace station_test {
namespace {

// Loads the station from saved preferences, works its HUD by widget name, keyboard or gamepad, and
// checks the texts, visibility, time scale and stored settings that result. Each test calls
// openStation itself, so preferences or a screen size can be set before the scene is built. The
// input tests step a frame while a key or pad button is down and then end the input frame, so a
// later press counts as a new one. The layout suite reuses the same fixture with a screen size as
// its parameter and compares widget rectangles instead of behaviour.
class HudScenarioTest : public StationTest {
 protected:
  void SetUp() override {
    // HomeBtn switches to a scene called "Loading", so a bare one holding just a LoadingHandler
    // object is registered for it to land in.
    rt.registerScene("Loading", [] { GameObject::Create("LoadingHandler"); });
  }
  void openStation() {
    load({{"FirstAnimation", 1}, {"BasketOrder", 1}, {"FirstTask", 1}, {"BarCodeOrder", 1}, {"SecondTask", 1},
          {"thirdTask", 1}, {"AllTask", 1}});
  }
  UIHANDLER& hud() { return *UIHANDLER::instance; }
  ui::Text& textOf(const std::string& name) { return *find(name)->GetComponent<ui::Text>(); }
  float scale(const std::string& name) { return find(name)->transform().localScale().x; }
  // Reads the canvas component's own flag, not whether an object is active, so the layer and
  // PausePannel can be checked separately.
  bool pauseLayerOn() { return find("PauseCanvas")->GetComponent<ui::Canvas>()->enabled(); }
};

TEST_F(HudScenarioTest, ArrivingShowsTheGrantedCoinsAndRollsReputationIntoALevel) {
  // Set before the load because the roll-over happens on arrival: 130 becomes LEVEL 2 with 0RP
  // showing, so no remainder is carried into the new level.
  Prefs::SetInt("rp", 130);
  openStation();
  run(0.1);
  EXPECT_EQ(textOf("CoinText").text, "$500");
  EXPECT_EQ(textOf("CoinText2").text, "$500");
  EXPECT_EQ(textOf("RP").plainText(), "0RP");
  EXPECT_EQ(textOf("lEVEL").plainText(), "LEVEL 2");
  EXPECT_EQ(textOf("PetrolText").text, "0KG");
  EXPECT_TRUE(shown("NoFuel"));
  EXPECT_TRUE(shown("NoStock"));
  EXPECT_FALSE(shown("NoCustomer"));
  // This image is hidden by its scale, so zero size is checked rather than the active flag.
  EXPECT_NEAR(scale("TaskCompleteImg"), 0.0f, 1e-6f);
}

TEST_F(HudScenarioTest, ThePauseButtonFreezesTheStationUnderTheMenuAndResumeLetsItGo) {
  openStation();
  run(1.0);
  // Sampled before the press as the base for two checks: unchanged after a second under the menu,
  // and at least 0.9 further on after a second of play.
  const float gameTime = Time::time();
  ASSERT_TRUE(press("PauseBtn"));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(pauseLayerOn());
  EXPECT_TRUE(shown("PausePannel"));
  // Frames go on while the time scale is 0, and the menu's widgets must still reach full size, so
  // their opening cannot depend on game time.
  run(1.0);
  EXPECT_NEAR(Time::time(), gameTime, 1e-4f) << "no game time passes under the menu";
  for (const char* w : {"PauseBG", "HomeBtn", "ResumeBtn"}) EXPECT_NEAR(scale(w), 1.0f, 1e-4f) << w;
  EXPECT_FALSE(press("PauseBtn")) << "the menu covers the HUD";

  ASSERT_TRUE(press("ResumeBtn"));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // The time scale is back at once, but the panel and its canvas are given a second to close
  // before they are checked.
  run(1.0);
  EXPECT_FALSE(shown("PausePannel"));
  EXPECT_FALSE(pauseLayerOn());
  EXPECT_GT(Time::time(), gameTime + 0.9f);
}

TEST_F(HudScenarioTest, QualityButtonsOfThePauseMenuApplyAndStoreTheChoice) {
  openStation();
  ASSERT_TRUE(press("PauseBtn"));
  run(1.0);
  ASSERT_TRUE(press("UltraBtn"));
  // The stored choice and the engine's level are numbered differently: Ultra is saved as 2 and
  // applied as level 4.
  EXPECT_EQ(Prefs::GetInt("QualitySelet"), 2);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
  EXPECT_TRUE(shown("ultraselected"));
  EXPECT_FALSE(shown("lowselected"));
}

TEST_F(HudScenarioTest, HomeLeavesThroughTheLoadingScreenWithTimeRunning) {
  openStation();
  ASSERT_TRUE(press("PauseBtn"));
  run(1.0);
  ASSERT_TRUE(press("HomeBtn"));
  EXPECT_EQ(rt.activeSceneName(), "Loading");
  EXPECT_EQ(Prefs::GetString("NextSceneName"), "MainMenuLoading");
  // The time scale is global, so leaving it at the pause's 0 would freeze the scene that comes
  // next.
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(HudScenarioTest, EscapeTogglesThePause) {
  openStation();
  Input::setKey(Key::Escape, true);
  rt.step(kFrame);
  Input::setKey(Key::Escape, false);
  Input::endFrame();
  EXPECT_TRUE(hud().Pause);
  run(1.0);
  Input::setKey(Key::Escape, true);
  rt.step(kFrame);
  Input::setKey(Key::Escape, false);
  Input::endFrame();
  EXPECT_FALSE(hud().Pause);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The gamepad's pause button does the same, and follows its binding.
TEST_F(HudScenarioTest, TheGamepadsPauseButtonTogglesThePause) {
  openStation();
  auto tapPad = [&](GamepadButton b) {
    Input::setGamepadButton(b, true);
    rt.step(kFrame);
    Input::setGamepadButton(b, false);
    Input::endFrame();
  };
  tapPad(GamepadButton::Start);
  EXPECT_TRUE(hud().Pause);
  // No time is run between the taps, so the second one has to resume even while the menu is still
  // opening.
  tapPad(GamepadButton::Start);
  EXPECT_FALSE(hud().Pause);
  kits::KeyBindings::bindPad(kits::KeyAction::Pause, GamepadButton::Back);
  tapPad(GamepadButton::Start);
  EXPECT_FALSE(hud().Pause) << "START pauses no more";
  tapPad(GamepadButton::Back);
  EXPECT_TRUE(hud().Pause);
  // Bindings are static and would carry over into later tests. The checks above are EXPECTs, which
  // continue after a failure, so this line is still reached.
  kits::KeyBindings::reset();
}

// The pause menu on a gamepad: START pauses, the focus shows on the first touch and moves
// between the menu's buttons, A on RESUME resumes without the station's action firing too,
// A in play is the action again (no focus then), and B resumes as well.
TEST_F(HudScenarioTest, ThePauseMenuIsPlayedWithTheGamepad) {
  openStation();
  Input::setGamepadConnected(true);
  int actions = 0;
  FindObjectOfType<kits::FirstPersonController>()->onAction.AddListener([&] { ++actions; });
  auto pad = [&](GamepadButton b) {
    // One frame down and one frame up, each closed with endFrame, so every call is a complete
    // press and release.
    for (bool down : {true, false}) {
      Input::setGamepadButton(b, down);
      rt.step(kFrame);
      Input::endFrame();
    }
  };
  auto focused = [] {
    ui::Selectable* s = ui::EventSystem::get().gamepadFocus();
    return s ? s->gameObject().name() : std::string("(none)");
  };
  run(0.5);
  pad(GamepadButton::DPadDown);
  EXPECT_EQ(focused(), "(none)") << "walking the station, the pad is the player's";
  pad(GamepadButton::Start);
  ASSERT_TRUE(hud().Pause);
  run(1.0);
  pad(GamepadButton::DPadDown);
  EXPECT_NE(focused(), "(none)");
  // Where the first focus lands is not assumed. The loop walks up to RESUME, and the limit of four
  // presses makes a menu that never gets there fail at the assert instead of hanging.
  for (int i = 0; i < 4 && focused() != "ResumeBtn"; ++i) pad(GamepadButton::DPadUp);
  ASSERT_EQ(focused(), "ResumeBtn");
  pad(GamepadButton::DPadDown);
  EXPECT_EQ(focused(), "HomeBtn") << "the next one down";
  pad(GamepadButton::DPadUp);
  pad(GamepadButton::South);
  EXPECT_FALSE(hud().Pause) << "A pressed RESUME";
  run(0.5);
  EXPECT_EQ(actions, 0) << "the press that resumed is not the station's action too";
  EXPECT_EQ(focused(), "(none)");
  pad(GamepadButton::South);
  EXPECT_EQ(actions, 1) << "in play A is the action";

  pad(GamepadButton::Start);
  run(1.0);
  ASSERT_TRUE(hud().Pause);
  pad(GamepadButton::East);
  EXPECT_FALSE(hud().Pause) << "B is RESUME";
}

// --- Layout -----------------------------------------------------------------------------

struct ScreenSize {
  int w, h;
};

// GoogleTest finds this by argument-dependent lookup and prints "1280x720" in its messages instead
// of the struct's raw bytes.
void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.w << "x" << s.h; }

class HudLayoutTest : public HudScenarioTest, public ::testing::WithParamInterface<ScreenSize> {};

TEST_P(HudLayoutTest, EveryWidgetIsOnTheScreenAndClearOfTheOthers) {
  // Has to come before openStation so the station is loaded at the size under test.
  Screen::setSize(GetParam().w, GetParam().h);
  openStation();
  // Everything that can be up at once during play, one action button standing for all.
  const std::vector<std::string> widgets = {
      "Stats",         "NoCustomer", "NoStock",    "NoFuel",         "TaskBar",
      "WarningText",   "PauseBtn",   "PoleBtn",    "BasketButton",   "BarCodeScannerBtn",
      "CarWaitingImg", "WashCarWaitingImg", "CustomerWaitingImg", "CoinText2", "Joystick"};
  // No frame runs between this and the measuring, so the game's own updates cannot hide a widget
  // again.
  for (const std::string& name : widgets) find(name)->SetActive(true);
  const ui::Rect screen{0, 0, static_cast<float>(GetParam().w), static_cast<float>(GetParam().h)};
  std::vector<ui::Rect> rects;
  for (const std::string& name : widgets) {
    ui::Rect r = ui::ScreenRect(*find(name));
    EXPECT_GT(r.w, 0.0f) << name;
    EXPECT_TRUE(r.x >= screen.x && r.y >= screen.y && r.xMax() <= screen.xMax() && r.yMax() <= screen.yMax())
        << name << " leaves the screen";
    rects.push_back(r);
  }
  // Starting j at i + 1 visits each pair once and never compares a widget with itself: 105 pairs
  // for 15 widgets.
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j) {
      const ui::Rect &a = rects[i], &b = rects[j];
      // The comparisons are strict, so widgets may touch: one ending at x = 100 and another
      // starting at 100 do not overlap.
      const bool overlap = a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
      EXPECT_FALSE(overlap) << widgets[i] << " overlaps " << widgets[j];
    }
  // Readable: the counters keep a height a thumb can read at either size.
  EXPECT_GE(ui::ScreenRect(*find("CoinText")).h, 30.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTest, ::testing::Values(ScreenSize{1280, 720}, ScreenSize{1920, 1080}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace station_test
