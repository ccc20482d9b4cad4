// The on-screen controls driven by a real pointer through the event system, and the panel
// that stops everything while it is hidden.
#include "engine/ui/event_system.h"
#include "tests/kits/touch_controls/player_fixture.h"

namespace touchtest {
namespace {

// Base for the panel tests: the player and floor of PlayerTest with a panel linked to the
// controller, plus three pointer helpers meant to be called in the order press, dragTo, lift. Each
// helper sets the mouse state first and then runs one frame, so its effect on joystick or look
// area can be checked as soon as it returns.
class PanelTest : public PlayerTest {
 protected:
  void SetUp() override {
    // The base must run first: it creates the controller whose panel link addPanel sets. The frame
    // at the end lets the new canvas take part in one step before a test presses on it.
    PlayerTest::SetUp();
    addPanel();
    frame();
  }
  void press(Vec2 at) {
    // The position goes in before the button, so the press lands on the given point within the
    // same frame. The button stays down until lift is called.
    Input::setMousePosition(at);
    Input::setMouseButton(0, true);
    frame();
  }
  void dragTo(Vec2 at) {
    Input::setMousePosition(at);
    frame();
  }
  void lift() {
    Input::setMouseButton(0, false);
    frame();
  }
  Vec2 joystickCenter() { return screenCenterOf(panel->joystick->gameObject()); }
};

TEST_F(PanelTest, DraggingTheJoystickWalksAndLettingGoStops) {
  const Vec2 c = joystickCenter();
  press(c);
  EXPECT_TRUE(panel->joystick->held());
  // A press at the exact centre grabs the stick without deflecting it, so the value is still zero
  // here.
  EXPECT_FLOAT_EQ(panel->joystick->value().length(), 0.0f);
  // Screen y grows downwards while the stick's y grows upwards, so -40 on the screen must read as
  // +0.5: 40 of the 80 units of travel.
  dragTo(c + Vec2{0, -40});  // half the knob's travel, upwards on the screen
  EXPECT_NEAR(panel->joystick->value().y, 0.5f, 1e-3f);
  EXPECT_NEAR(panel->joystick->knob->anchoredPosition().y, 40.0f, 1e-3f);

  dragTo(c + Vec2{300, 0});  // far past the rim: full right, knob on the rim
  EXPECT_NEAR(panel->joystick->value().x, 1.0f, 1e-3f);
  EXPECT_NEAR(panel->joystick->knob->anchoredPosition().x, 80.0f, 1e-3f);

  // Beyond the rim again, so the stick is at full forward. This drag runs its own frame before the
  // start position is read, which leaves exactly 60 frames, one second at 4 m/s, to measure.
  dragTo(c + Vec2{0, -200});
  const Vec3 start = player->transform().position();
  frames(60);
  const Vec3 moved = player->transform().position() - start;
  EXPECT_NEAR(moved.z, 4.0f, 0.1f);
  EXPECT_NEAR(moved.x, 0.0f, 0.01f);

  lift();
  EXPECT_FALSE(panel->joystick->held());
  EXPECT_FLOAT_EQ(panel->joystick->knob->anchoredPosition().length(), 0.0f);
  // The stopping position is read after the frame inside lift, so only movement after the release
  // has been handled counts against the limit.
  const Vec3 stopped = player->transform().position();
  frames(20);
  EXPECT_LT(Distance(player->transform().position(), stopped), 0.001f);
}

TEST_F(PanelTest, DraggingTheLookAreaTurns) {
  const Vec2 at{900, 300};
  press(at);
  ASSERT_TRUE(panel->lookArea->held()) << "the look area lies under this point";
  // Turning adds up frame by frame: 60 and then 40 units across give 100 * 0.2 = 20 degrees of
  // yaw, and 30 units down give 6 degrees of pitch. The press itself must add nothing.
  dragTo(at + Vec2{60, 0});
  dragTo(at + Vec2{100, 30});
  EXPECT_NEAR(fpc->angles().yaw, 100 * 0.2f, 1e-3f);
  EXPECT_NEAR(fpc->angles().pitch, 30 * 0.2f, 1e-3f);
  lift();
  frames(5);
  EXPECT_NEAR(fpc->angles().yaw, 100 * 0.2f, 1e-3f) << "no turning after the finger lifts";
}

TEST_F(PanelTest, HiddenPanelStopsWalkingAndLookingFromEverySource) {
  // The panel is hidden before any input is set, so not even the first frame of the loop may act
  // on the keys, the sticks, the mouse or the scripted input.
  panel->Hide();
  Input::setKey(Key::W, true);
  Input::setPointerCaptured(true);
  Input::setGamepadConnected(true);
  Input::setGamepadAxis(GamepadAxis::LeftY, -1);
  Input::setGamepadAxis(GamepadAxis::RightX, 1);
  fpc->setMoveInput({1, 0});
  const Vec3 start = player->transform().position();
  for (int i = 0; i < 30; ++i) {
    // Mouse movement lasts for one frame, as endFrame clears it, so it is fed again on each pass.
    // The key and the stick axes are set once and stay held.
    Input::addMouseDelta({20, 20});
    fpc->setLookInput({5, 5});
    frame();
  }
  EXPECT_LT(Distance(player->transform().position(), start), 0.001f);
  EXPECT_FLOAT_EQ(fpc->angles().yaw, 0.0f);
  EXPECT_FLOAT_EQ(fpc->angles().pitch, 0.0f);
  EXPECT_FALSE(fpc->controlsLive());

  panel->Show();
  frames(10);
  // Ten frames at 4 m/s would cover about 0.67 m, so 0.3 leaves room. Plain distance is compared
  // because the held inputs point in different directions and the view turns at the same time.
  EXPECT_GT(Distance(player->transform().position(), start), 0.3f) << "shown again, held input walks";
  EXPECT_GT(fpc->angles().yaw, 10.0f);
}

TEST_F(PanelTest, HidingMidDragLetsGoOfTheJoystick) {
  const Vec2 c = joystickCenter();
  press(c);
  dragTo(c + Vec2{0, -80});
  panel->Hide();
  // One frame passes while the panel is hidden and the button is still down. The drag has to end
  // here and must not resume when the panel is shown.
  frame();
  panel->Show();
  // The mouse button is still down and keeps moving, but the press began before the hide.
  dragTo(c + Vec2{0, -70});
  EXPECT_FLOAT_EQ(panel->joystick->value().length(), 0.0f);
  const Vec3 start = player->transform().position();
  // A stick still held at full forward would cover about 1.3 m in these 20 frames.
  frames(20);
  EXPECT_LT(Distance(player->transform().position(), start), 0.001f);
}

TEST_F(PanelTest, ScriptedPointerDrivesTheJoystickToo) {
  auto& es = ui::EventSystem::get();
  // No frame runs between these calls and the checks, so held has to change inside press and
  // release themselves. The assertions stop the test if the event system did not take the call.
  ASSERT_TRUE(es.press(*panel->joystick));
  EXPECT_TRUE(panel->joystick->held());
  ASSERT_TRUE(es.release(*panel->joystick));
  EXPECT_FALSE(panel->joystick->held());
}

}  // namespace
}  // namespace touchtest

namespace touchtest {
namespace {

// A scene that builds the panel hidden (as during the intro) and a player without the
// link: the controller finds the panel itself.
TEST(PanelLink, ControllerTakesTheScenesPanelWhenLeftEmpty) {
  // There is no fixture here, so the test makes its own Runtime before any object and resets the
  // shared Input both before and after. Without the last reset W would stay down for whatever test
  // runs next.
  Runtime rt;
  Input::reset();
  GameObject* canvas = GameObject::Create("HudCanvas");
  canvas->AddComponent<ui::Canvas>();
  TouchControlsPanel* panel = TouchControlsPanel::Build(canvas->transform());
  // Hidden before the controller even exists, so the controller's search has to find an inactive
  // panel as well.
  panel->Hide();
  GameObject* player = GameObject::Create("Player");
  auto* fpc = player->AddComponent<FirstPersonController>();
  Input::setKey(Key::W, true);
  rt.stepFrames(10, kFrame);
  EXPECT_EQ(fpc->panel.get(), panel);
  // W is held during these ten frames, so standing still shows that the panel found by the
  // controller already blocks walking, not just that the link was filled in.
  EXPECT_NEAR(player->transform().position().z, 0.0f, 1e-5f);
  panel->Show();
  rt.stepFrames(10, kFrame);
  EXPECT_GT(player->transform().position().z, 0.3f);
  Input::reset();
}

}  // namespace
}  // namespace touchtest
