// Rebound keys: a walk key bound elsewhere walks with the new key and no longer with the
// default one, the arrows keep walking, the action key moves with its binding, and invert
// look turns the mouse's pitch the other way.
#include "kits/touch_controls/key_bindings.h"
#include "tests/kits/touch_controls/player_fixture.h"

namespace touchtest {
namespace {

using kits::KeyAction;
using kits::KeyBindings;

// Key bindings are shared by the whole program and outlive a test, so they are put back after each
// one. Otherwise a key bound here would change how the player walks in later tests.
class Rebind : public PlayerTest {
 protected:
  void TearDown() override {
    KeyBindings::reset();
    PlayerTest::TearDown();
  }
  // Holds the key for half a second and returns the horizontal distance, without sign or height.
  // The key is released and one more frame runs before measuring, so the next call starts with the
  // player at rest and that key up.
  float walkedWith(Key k) {
    const Vec3 start = player->transform().position();
    Input::setKey(k, true);
    frames(30);
    Input::setKey(k, false);
    frame();
    return flat(player->transform().position() - start).length();
  }
};

TEST_F(Rebind, AReboundForwardKeyWalksAndTheDefaultNoLongerDoes) {
  KeyBindings::bind(KeyAction::Forward, Key::I);
  EXPECT_GT(walkedWith(Key::I), 1.9f) << "half a second at 4 m/s";
  // The comparison is exact: an unbound key must add nothing at all, and the walk measured just
  // before must not carry over.
  EXPECT_EQ(walkedWith(Key::W), 0.0f) << "W walks no more";
  EXPECT_GT(walkedWith(Key::Up), 1.9f) << "the arrow still does";
  KeyBindings::reset();
  EXPECT_GT(walkedWith(Key::W), 1.9f) << "and after a reset W walks again";
  EXPECT_EQ(walkedWith(Key::I), 0.0f);
}

TEST_F(Rebind, TheActionFollowsItsKey) {
  int presses = 0;
  fpc->onAction.AddListener([&] { ++presses; });
  KeyBindings::bind(KeyAction::Use, Key::F);
  // The old key is tapped first, so a controller that listened to both keys would already fail at
  // the zero check.
  Input::setKey(Key::E, true);
  frame();
  Input::setKey(Key::E, false);
  frame();
  EXPECT_EQ(presses, 0);
  Input::setKey(Key::F, true);
  frame();
  Input::setKey(Key::F, false);
  frame();
  // The tap spans a frame with the key down and a frame with it up, yet counts once: the action
  // fires on one of the two and not on both.
  EXPECT_EQ(presses, 1);
}

// The gamepad's action button moves with its binding; a button taken by pause is swapped,
// so the action and pause are never both left on one button or one without any.
TEST_F(Rebind, ThePadActionFollowsItsButtonAndATakenButtonIsSwapped) {
  int presses = 0;
  fpc->onAction.AddListener([&] { ++presses; });
  auto tapPad = [&](GamepadButton b) {
    Input::setGamepadButton(b, true);
    frame();
    Input::setGamepadButton(b, false);
    frame();
  };
  tapPad(GamepadButton::South);
  EXPECT_EQ(presses, 1) << "A presses by default";
  // West belongs to neither the action nor pause at this point, so nothing is swapped and South is
  // simply left without an action.
  KeyBindings::bindPad(KeyAction::Use, GamepadButton::West);
  tapPad(GamepadButton::South);
  EXPECT_EQ(presses, 1) << "A presses no more";
  tapPad(GamepadButton::West);
  EXPECT_EQ(presses, 2);

  // Before this call the action is on West and pause on Start. Taking Start hands West to pause,
  // so both still have a button of their own.
  KeyBindings::bindPad(KeyAction::Use, GamepadButton::Start);
  EXPECT_EQ(KeyBindings::padButton(KeyAction::Use), GamepadButton::Start);
  EXPECT_EQ(KeyBindings::padButton(KeyAction::Pause), GamepadButton::West) << "pause took the action's old button";
  // Actions without a pad button report Count, and trying to bind one changes nothing.
  KeyBindings::bindPad(KeyAction::Forward, GamepadButton::North);
  EXPECT_EQ(KeyBindings::padButton(KeyAction::Forward), GamepadButton::Count) << "walking is the stick's";
  // Count stands for no button. The request is ignored and the action stays on Start, so it cannot
  // be left without a button.
  KeyBindings::bindPad(KeyAction::Use, GamepadButton::Count);
  EXPECT_EQ(KeyBindings::padButton(KeyAction::Use), GamepadButton::Start) << "no button is no binding";
  KeyBindings::bindPad(KeyAction::Use, GamepadButton::DPadUp);
  EXPECT_EQ(KeyBindings::padButton(KeyAction::Use), GamepadButton::Start) << "the D-pad is the menus'";
  // Covers each enum value below Count. The round trip needs a distinct name per button: if two
  // shared one, the lookup would return the same button for both and one of them would fail.
  for (int v = 0; v < static_cast<int>(GamepadButton::Count); ++v) {
    const auto b = static_cast<GamepadButton>(v);
    EXPECT_EQ(KeyBindings::padButtonNamed(KeyBindings::padNameOf(b)), b) << KeyBindings::padNameOf(b);
  }
  EXPECT_EQ(KeyBindings::padButtonNamed("A"), GamepadButton::Count) << "a key's name is no button";
  // The reset has to undo the swap as well, giving Start back to pause and South to the action.
  KeyBindings::reset();
  EXPECT_EQ(KeyBindings::padButton(KeyAction::Use), GamepadButton::South);
  EXPECT_EQ(KeyBindings::padButton(KeyAction::Pause), GamepadButton::Start);
}

TEST_F(Rebind, KeyNamesGoBothWays) {
  // The list takes both ends of the letters, the digits and the function keys, where an offset
  // slip would show, and a few keys outside those runs.
  for (Key k : {Key::A, Key::Z, Key::Num0, Key::Num9, Key::F1, Key::F12, Key::Space, Key::Escape, Key::RightAlt})
    EXPECT_EQ(KeyBindings::keyNamed(KeyBindings::nameOf(k)), k) << KeyBindings::nameOf(k);
  EXPECT_EQ(KeyBindings::keyNamed("NOT A KEY"), Key::Unknown);
  EXPECT_EQ(KeyBindings::keyNamed(""), Key::Unknown);
  // Unknown is refused in the same way as Count is for the pad, so pause keeps its default key.
  KeyBindings::bind(KeyAction::Pause, Key::Unknown);
  EXPECT_EQ(KeyBindings::key(KeyAction::Pause), Key::Escape) << "no key is no binding";
}

TEST_F(Rebind, InvertLookTurnsThePitchTheOtherWay) {
  // At sensitivity 1 a mouse unit turns 0.1 degrees: 50 units give 5 degrees of yaw and 20 give 2
  // degrees of pitch. Only the pitch changes sign when inverted.
  fpc->sensitivity = 1;
  fpc->invertLook = true;
  Input::setPointerCaptured(true);
  Input::addMouseDelta({50, 20});
  frame();
  EXPECT_NEAR(fpc->angles().yaw, 5.0f, 1e-3f) << "the turn is as before";
  EXPECT_NEAR(fpc->angles().pitch, -2.0f, 1e-3f) << "moving the mouse down looks up";
}

}  // namespace
}  // namespace touchtest
