// Every HUD text fits its box, measured with the fonts the window draws with: counters at
// their widest values, the gauge words, the marker words and a task prompt, at 1280x720 and
// 1920x1080. A text that wraps onto a second line or runs past its box's edge fails here
// before a player sees it cut.
#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

#include "desktop/ui/ui_fonts.h"
#include "engine/ui/layout.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/canvas.h"
#include "game/core/hud/uihandler.h"
#include "game/frontend/comfort_settings.h"
#include "tests/scenes/station/scenario/station_fixture.h"

namespace station_test {
namespace {

struct Screen2 {
  int w, h;
  float uiScale = 0;  // 0: fill the window
};

class HudTextFitTest : public StationTest, public ::testing::WithParamInterface<Screen2> {
 protected:
  void SetUp() override {
    fonts.load(atlas);
    atlas.Build();
  }
  void TearDown() override { ui::CanvasScaler::userPixelScale = 0; }
  // The station with the player's UI scale saved, as a start applies it.
  void loadAt(Presets presets) {
    Screen::setSize(GetParam().w, GetParam().h);
    load(presets);
    Prefs::SetFloat("UiScale", GetParam().uiScale);
    ComfortSettings::ApplySaved();
  }

  static void collect(Transform& t, std::vector<ui::Text*>& out) {
    if (auto* text = t.gameObject().GetComponent<ui::Text>()) out.push_back(text);
    for (Transform* c : t.children()) collect(*c, out);
  }

  static bool inside(const ui::Rect& in, const ui::Rect& box) {
    constexpr float e = 0.5f;
    return in.x >= box.x - e && in.y >= box.y - e && in.xMax() <= box.xMax() + e && in.yMax() <= box.yMax() + e;
  }

  // Every shown text under `root`: its words fit its own box, and the box lies in `frame`.
  void expectTextsFit(GameObject& root, const ui::Rect& frame, float scale) {
    std::vector<ui::Text*> texts;
    collect(root.transform(), texts);
    for (ui::Text* t : texts) {
      if (!t->gameObject().activeInHierarchy() || t->plainText().empty()) continue;
      const std::string& name = t->gameObject().name();
      const ui::Rect r = ui::ScreenRect(t->gameObject());
      const float w = r.w / scale, h = r.h / scale;
      fonts.setPixelScale(scale);
      const ui::TextLayout l = ui::LayoutText(*t, w, h, fonts);
      EXPECT_LE(l.width, w + 0.5f) << name << " \"" << t->plainText() << "\" is wider than its box";
      EXPECT_LE(l.height, h + 0.5f) << name << " \"" << t->plainText() << "\" wraps past its box of " << w << "x" << h;
      EXPECT_TRUE(inside(r, frame)) << name << " lies outside " << root.name();
      ++checked;
    }
  }

  ImFontAtlas atlas;
  desktop::UiFonts fonts;
  int checked = 0;
};

TEST_P(HudTextFitTest, CountersGaugeWordsAndMarkersStayInsideTheirBoxes) {
  ASSERT_TRUE(fonts.trueType()) << "install fonts-dejavu-core: the window draws with DejaVu Sans";
  loadAt({{"FirstAnimation", 1}, {"AllTask", 1}, {"SecondTask", 1}, {"thirdTask", 1},
          {"Coins", 999999}, {"petrol", 100}, {"rp", 99}, {"level", 98}, {"Trash", 10}, {"shopstock", 0}});
  run(0.2);
  // Every marker up at once (a full tank hides the no-fuel one, so it is shown by hand).
  for (const char* m : {"NoCustomer", "NoStock", "NoFuel", "CarWaitingImg", "WashCarWaitingImg", "CustomerWaitingImg"})
    find(m)->SetActive(true);

  const float scale = ui::ScreenRect(*find("StatsBack")).w / 300.0f;
  ASSERT_GT(scale, 0.0f);
  if (GetParam().uiScale > 0) {
    EXPECT_NEAR(scale, std::min(GetParam().uiScale, GetParam().h / 720.0f), 1e-3f) << "the scale the window holds";
  }
  EXPECT_EQ(find("CoinText")->GetComponent<ui::Text>()->text, "$999999");
  EXPECT_EQ(find("PetrolText")->GetComponent<ui::Text>()->text, "100KG");
  const ui::Rect screen{0, 0, static_cast<float>(GetParam().w), static_cast<float>(GetParam().h)};
  for (const char* box : {"Stats", "NoCustomer", "NoStock", "NoFuel", "CarWaitingImg", "WashCarWaitingImg",
                          "CustomerWaitingImg", "TaskBar"}) {
    GameObject* b = find(box);
    ASSERT_TRUE(b->activeInHierarchy()) << box;
    const ui::Rect frame = std::string(box) == "Stats" ? ui::ScreenRect(*find("StatsBack")) : ui::ScreenRect(*b);
    EXPECT_TRUE(inside(frame, screen)) << box << " leaves the screen";
    expectTextsFit(*b, frame, scale);
  }
  EXPECT_GE(checked, 13) << "the gauge words, counters and marker words were all measured";
}

// The task line holds the longest prompt and warning the station writes.
TEST_P(HudTextFitTest, TheLongestTaskLinesStayInsideTheTaskBar) {
  loadAt({{"FirstAnimation", 1}, {"AllTask", 1}, {"SecondTask", 1}, {"thirdTask", 1}});
  run(0.1);
  const float scale = ui::ScreenRect(*find("StatsBack")).w / 300.0f;
  for (const char* line : {"<color=yellow>TASK : </color>Go and Pick Trash To Clean Your Gas Station",
                           "GasTruck Has Arrive Go And Open Tap To re-Fill Gas",
                           "Not Enough Gas.Order Gas From Computer"}) {
    find("TaskText")->GetComponent<ui::Text>()->text = line;
    GameObject* bar = find("TaskBar");
    expectTextsFit(*bar, ui::ScreenRect(*bar), scale);
  }
}

// Both windows at the automatic scale and at the slider's ends (a scale the window cannot
// hold is held to the one it can).
INSTANTIATE_TEST_SUITE_P(Screens, HudTextFitTest,
                         ::testing::Values(Screen2{1280, 720}, Screen2{1920, 1080}, Screen2{1280, 720, 0.75f},
                                           Screen2{1280, 720, 2.0f}, Screen2{1920, 1080, 0.75f},
                                           Screen2{1920, 1080, 2.0f}),
                         [](const ::testing::TestParamInfo<Screen2>& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h) + "at" +
                                  std::to_string(static_cast<int>(info.param.uiScale * 100));
                         });

}  // namespace
}  // namespace station_test
