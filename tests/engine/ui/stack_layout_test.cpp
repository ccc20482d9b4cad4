// The stack layout: shown children in a column from the bottom up, hidden ones leaving no
// gap, and a child shown later taking its place in the order on the next frame.
#include "tests/engine/ui/ui_fixture.h"

namespace uitest {
namespace {

TEST_F(UiTest, StackLayoutColumnsTheShownChildrenFromTheBottomUp) {
  ui::Canvas* cv = canvas();
  GameObject* column = widget("Column", *cv, {1, 0}, {200, 0}, {-200, 16});
  column->AddComponent<ui::StackLayout>()->spacing = 10;
  GameObject* low = widget("Low", *column, {0.5f, 0.5f}, {200, 60});
  GameObject* middle = widget("Middle", *column, {0.5f, 0.5f}, {200, 40});
  GameObject* high = widget("High", *column, {0.5f, 0.5f}, {200, 60});
  middle->SetActive(false);
  rt.step(1.0f / 60);
  // Screen y grows downwards: bottoms at 720 - 16 and 720 - 16 - 60 - 10.
  EXPECT_NEAR(ui::ScreenRect(*low).center().y, 720 - 16 - 30, 0.01f);
  EXPECT_NEAR(ui::ScreenRect(*high).center().y, 720 - 16 - 70 - 30, 0.01f) << "no room kept for the hidden one";
  EXPECT_NEAR(ui::ScreenRect(*high).center().x, 1280 - 200, 0.01f);

  middle->SetActive(true);
  rt.step(1.0f / 60);
  EXPECT_NEAR(ui::ScreenRect(*middle).center().y, 720 - 16 - 70 - 20, 0.01f);
  EXPECT_NEAR(ui::ScreenRect(*high).center().y, 720 - 16 - 70 - 50 - 30, 0.01f);
}

}  // namespace
}  // namespace uitest
