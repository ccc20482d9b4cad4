// The demo scene headless, through the null backend: what it would draw, its guide line's
// animation, and its button clicked the way a player clicks it.
#include <gtest/gtest.h>

#include "app/core/session.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine;

// The demo scene runs here without a window, and the tests read back what a frame would have
// drawn, or what the UI did with simulated mouse input. SetUp starts a session with a fixed seed
// and an in-memory store, then keeps a pointer to the runtime's RenderStats. Time moves only when
// a test calls run or frame, at 60 frames a second, so a check always follows the frames it
// depends on.
class DemoHeadless : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::setSize(1280, 720);
    Input::reset();
    app::Options o;
    o.scene = "Demo";
    o.seed = 9;
    o.headless = true;
    auto started = app::Session::start(o, PrefsStore::inMemory());
    ASSERT_TRUE(started.session) << started.error;
    session = std::move(started.session);
    stats = &session->runtime().service<RenderStats>();
  }
  void TearDown() override { Input::reset(); }
  void run(double seconds) {
    // Adding 0.5 rounds to the nearest frame instead of cutting down: 0.1 s gives 6 frames even if
    // the product lands just under 6.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) session->frame(1.0f / 60);
  }
  std::unique_ptr<app::Session> session;
  // Owned by the session's runtime, so it is valid only while session lives.
  RenderStats* stats = nullptr;
};

TEST_F(DemoHeadless, DrawsItsPrimitivesThroughTheMainCameraWithSkyAndFog) {
  run(0.1);
  const RenderFrame& f = stats->lastFrame();
  ASSERT_TRUE(f.hasCamera());
  EXPECT_EQ(stats->lastCamera()->gameObject().name(), "Main Camera");
  // Ground, box, sphere, cylinder, capsule, lamp, sign.
  EXPECT_EQ(f.visibleRenderers, 7);
  EXPECT_EQ(f.culledRenderers, 0);
  EXPECT_TRUE(f.sun.present);
  EXPECT_TRUE(f.fog.on);
  EXPECT_EQ(f.sky.top, (Color{0.22f, 0.45f, 0.85f, 1}));
  ASSERT_EQ(f.lines.size(), 1u);
  EXPECT_EQ(f.lines[0].renderer->gameObject().name(), "GuidePath");
}

TEST_F(DemoHeadless, GuideLineScrollsItsTextureAndChangesColourEveryFourSeconds) {
  run(0.5);
  ASSERT_EQ(stats->lastFrame().lines.size(), 1u);
  // The material is shared and keeps changing as frames run, so its colour and offset are copied
  // as values to compare with later.
  const std::shared_ptr<Material> line = stats->lastFrame().lines[0].material;
  const Color first = line->color;
  const float offset = line->mainTextureOffset.x;
  run(0.5);
  EXPECT_NE(line->mainTextureOffset.x, offset) << "the arrows move along the line";
  EXPECT_EQ(line->color, first);
  // 0.5 + 0.5 + 3.5 = 4.5 s in all, inside the second colour; the next 8 s lead to 12.5 s, just
  // after three colours of 4 s each.
  run(3.5);  // past 4 s
  EXPECT_NE(line->color, first);
  run(8);  // past 12 s: the three colours came round
  EXPECT_EQ(line->color, first);
}

TEST_F(DemoHeadless, PlayButtonCountsClicksIntoItsLabel) {
  run(0.1);
  GameObject* button = GameObject::Find("PlayButton");
  ASSERT_NE(button, nullptr);
  Vec2 centre = ui::ScreenRect(*button).center();
  auto* label = GameObject::Find("PlayLabel")->GetComponent<ui::Text>();
  // Press and release go into separate frames, so the UI sees the button held before it sees it
  // let go.
  for (bool down : {true, false}) {
    Input::setMousePosition(centre);
    Input::setMouseButton(0, down);
    session->frame(1.0f / 60);
  }
  EXPECT_EQ(label->text, "PLAY 1");
  // A click beside the button does nothing.
  for (bool down : {true, false}) {
    Input::setMousePosition({centre.x + 400, centre.y});
    Input::setMouseButton(0, down);
    session->frame(1.0f / 60);
  }
  EXPECT_EQ(label->text, "PLAY 1");
}

}  // namespace
