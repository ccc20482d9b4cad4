// The station with the player behind the counter at the computer, and the decoration
// screens it opens: the colour shop with its picker, the paint packs, the wall pictures.
#pragma once

#include <string>

#include "engine/input/input.h"
#include "engine/ui/layout.h"
#include "game/ads/reward_routes.h"
#include "game/decor/color_picker_tester.h"
#include "game/decor/wall_picture_handler.h"
#include "game/decor/walls_paint_handler.h"
#include "tests/scenes/station/computer/computer_fixture.h"

namespace station_test {

// A station past its task chain with `coins`, the player at the computer.
inline constexpr std::pair<const char*, int> kOpenStation[] = {
    {"FirstAnimation", 1}, {"FirstTask", 1}, {"BasketOrder", 1}, {"BarCodeOrder", 1},
    {"SecondTask", 1},     {"thirdTask", 1}, {"AllTask", 1}};

class DecorTest : public ComputerTest {
 protected:
  void loadOpenStation(Presets extra = {}) {
    for (auto& [key, value] : kOpenStation) Prefs::SetInt(key, value);
    load(extra);
    ASSERT_TRUE(GamePlayHandler::instance);
  }
  // The computer's decoration menu, from behind the counter.
  void openDecorationMenu() {
    openComputer();
    ASSERT_TRUE(press("paintBtn"));
    ASSERT_TRUE(shown("PaintOptionPannel"));
  }
  // A press and drag of the real pointer over a widget, at fractions of it (x right, y up).
  void drag(const std::string& widget, Vec2 from, Vec2 to) {
    const ui::Rect r = ui::ScreenRect(*find(widget));
    auto at = [&r](Vec2 f) { return Vec2{r.x + f.x * r.w, r.y + (1 - f.y) * r.h}; };
    Input::setMousePosition(at(from));
    Input::setMouseButton(0, true);
    rt.step(kFrame);
    Input::endFrame();
    Input::setMousePosition(at(to));
    rt.step(kFrame);
    Input::endFrame();
    Input::setMouseButton(0, false);
    rt.step(kFrame);
    Input::endFrame();
  }
  std::string textOf(const std::string& name) { return find(name)->GetComponent<ui::Text>()->text; }
  // The button's own flag, shown or not.
  bool clickableButton(const std::string& name) { return find(name)->GetComponent<ui::Button>()->interactable; }
  // A rewarded video watched to the end, as the ad facade reports it.
  void rewardComes(int route) { ASSERT_TRUE(RewardRoutes::Call(route)) << "route " << route << " is bound"; }
};

// Equal to the byte, as a stored colour is.
inline void ExpectSameColour(Color a, Color b) {
  const float byte = 0.5f / 255 + 1e-6f;
  EXPECT_NEAR(a.r, b.r, byte);
  EXPECT_NEAR(a.g, b.g, byte);
  EXPECT_NEAR(a.b, b.b, byte);
}

}  // namespace station_test
