// The looping clip on the menu's raw image.
#include <gtest/gtest.h>

#include "game/frontend/video_player.h"
#include "tests/game/frontend/frontend_fixture.h"

namespace fronttest {
namespace {

// Checks that the video component hands the clip player's texture to the raw image, and that the
// clip keeps painting into that same texture on real time. At 10 frames a second and 4 frames a
// loop takes 0.4 seconds, so about 0.56 seconds paints 0, 1, 2, 3, 0, 1.
TEST_F(FrontendTest, TheRawImageShowsTheClipWhoseFramesLoopOnRealTime) {
  GameObject* go = widget("Video");
  auto* raw = go->AddComponent<ui::RawImage>();
  auto* clip = GameObject::Create("Clip")->AddComponent<VideoClipPlayer>();
  clip->frameRate = 10;
  clip->frameCount = 4;
  clip->width = 8;
  clip->height = 4;
  std::vector<int> painted;
  clip->painter = [&](ui::Sprite& tex, int frame, int) {
    // Records one entry per painted frame; steps of 0.05 seconds that stay within a frame add
    // none.
    painted.push_back(frame);
    tex.setPixel(0, 0, Color{frame / 4.0f, 0, 0, 1});
  };
  clip->Play();
  auto* player = GameObject::Create("VideoPlayer")->AddComponent<VideoPlayer>();
  player->vd = clip;
  player->rw = raw;
  rt.step(0.01f);
  ASSERT_TRUE(raw->texture);
  EXPECT_EQ(raw->texture, clip->texture());
  std::uint64_t version = raw->texture->version();

  Time::setTimeScale(0);  // a video plays on behind a paused game
  rt.runFor(0.55, 0.05f);
  Time::setTimeScale(1);
  EXPECT_EQ(painted, (std::vector<int>{0, 1, 2, 3, 0, 1}));
  EXPECT_GT(raw->texture->version(), version) << "the backend is told to upload the new frame";
  // The last frame painted is 1, and the painter stores frame / 4 in red.
  EXPECT_NEAR(raw->texture->pixel(0, 0).r, 0.25f, 0.01f);
}

// The raw image is wired but the clip is not, so the start warns and leaves the texture empty.
TEST_F(FrontendTest, AVideoPlayerWithoutAClipWarnsAndShowsNothing) {
  auto* raw = widget("Video")->AddComponent<ui::RawImage>();
  auto* player = GameObject::Create("VideoPlayer")->AddComponent<VideoPlayer>();
  player->rw = raw;
  LogCapture log;
  rt.step(0.01f);
  EXPECT_FALSE(raw->texture);
  EXPECT_TRUE(log.contains("no clip player", LogLevel::Warning));
}

}  // namespace
}  // namespace fronttest
