// The action keys: gamepad South, E, and a left click while the pointer is captured press
// and release whatever the game connected.
#include <functional>

#include "tests/kits/touch_controls/player_fixture.h"

namespace touchtest {
namespace {

// `captured` is the pointer state set before the press, and `fires` says whether the action should
// answer.
struct ActionCase {
  const char* name;
  std::function<void(bool)> set;  // hold (true) or let go (false) of the device's button
  bool captured;
  bool fires;
};

// PlayerTest also serves plain TEST_F tests, so the parameter comes in through WithParamInterface
// rather than TestWithParam. GoogleTest builds a new fixture for each test, so both counters start
// at zero.
class ActionKeys : public PlayerTest, public ::testing::WithParamInterface<ActionCase> {
 protected:
  void SetUp() override {
    // This override replaces the base SetUp, so it has to call it, and do so before fpc is used.
    PlayerTest::SetUp();
    fpc->onAction.AddListener([this] { ++presses; });
    fpc->onActionRelease.AddListener([this] { ++releases; });
  }
  int presses = 0;
  int releases = 0;
};

TEST_P(ActionKeys, PressOnceReleaseOnce) {
  const ActionCase& c = GetParam();
  Input::setPointerCaptured(c.captured);
  c.set(true);
  frames(5);  // held: one press only
  EXPECT_EQ(presses, c.fires ? 1 : 0);
  // A release must not be reported while the button is still down, even though several frames have
  // passed.
  EXPECT_EQ(releases, 0);
  EXPECT_EQ(fpc->actionHeld(), c.fires);
  c.set(false);
  frames(2);
  EXPECT_EQ(presses, c.fires ? 1 : 0);
  EXPECT_EQ(releases, c.fires ? 1 : 0);
}

// Both changes arrive before a frame runs, so the button is already up when the frame looks at it.
// Reading only its current state would miss the tap; the press and the release must both be seen
// in that one frame.
TEST_P(ActionKeys, TapWithinOneFrameStillPressesAndReleases) {
  const ActionCase& c = GetParam();
  Input::setPointerCaptured(c.captured);
  c.set(true);
  c.set(false);
  frame();
  EXPECT_EQ(presses, c.fires ? 1 : 0);
  EXPECT_EQ(releases, c.fires ? 1 : 0);
}

// ClickCaptured and ClickFree differ only in the capture flag, which shows that capture alone
// decides whether a left click acts. The names become test name suffixes, so they must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Devices, ActionKeys,
    ::testing::Values(
        ActionCase{"KeyE", [](bool d) { Input::setKey(Key::E, d); }, false, true},
        ActionCase{"GamepadSouth", [](bool d) { Input::setGamepadButton(GamepadButton::South, d); }, false, true},
        ActionCase{"ClickCaptured", [](bool d) { Input::setMouseButton(0, d); }, true, true},
        ActionCase{"ClickFree", [](bool d) { Input::setMouseButton(0, d); }, false, false},
        ActionCase{"RightClickCaptured", [](bool d) { Input::setMouseButton(1, d); }, true, false},
        ActionCase{"GamepadEast", [](bool d) { Input::setGamepadButton(GamepadButton::East, d); }, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, ActionFiresWhileThePanelIsHidden) {
  addPanel();
  int presses = 0;
  fpc->onAction.AddListener([&] { ++presses; });
  // The panel is hidden before the button goes down, so the press happens wholly while it is
  // hidden.
  panel->Hide();
  Input::setGamepadButton(GamepadButton::South, true);
  frame();
  EXPECT_EQ(presses, 1) << "full-screen panels have buttons a gamepad must reach";
}

}  // namespace
}  // namespace touchtest
