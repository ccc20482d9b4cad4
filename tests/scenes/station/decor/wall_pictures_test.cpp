// Wall pictures through the computer: one video hangs one picture for good; of two pressed
// before the reward only the last is hung; a restart shows exactly the unlocked ones.
#include "engine/render/mesh_renderer.h"
#include "tests/scenes/station/decor/decor_fixture.h"

namespace station_test {
namespace {

TEST_F(DecorTest, ARewardHangsTheLastPicturePressedAndARestartShowsExactlyTheUnlockedOnes) {
  loadOpenStation({{"pictureunlock1", 1}, {"pictureunlock4", 2}});
  ASSERT_EQ(WallPictureHandler::instance->Pictures.size(), 8u);
  for (int p = 0; p < 8; ++p) {
    SCOPED_TRACE(p);
    const bool hung = p == 1;
    EXPECT_EQ(find("WallPicture" + std::to_string(p))->activeSelf(), hung);
    EXPECT_EQ(find("PictureBtn" + std::to_string(p))->activeSelf(), !hung);
  }

  walkBehindTheCounter();
  openDecorationMenu();
  ASSERT_TRUE(press("WallPicturesBtn"));
  ASSERT_TRUE(shown("WallPicturePannel"));
  const int requests = ads().rewardedRequests();
  ASSERT_TRUE(press("PictureBtn2"));
  ASSERT_TRUE(press("PictureBtn5"));
  EXPECT_EQ(ads().adId, 3);
  EXPECT_EQ(ads().rewardedRequests(), requests + 2);
  rewardComes(3);
  EXPECT_EQ(Prefs::GetInt("pictureunlock5"), 1);
  EXPECT_TRUE(shown("WallPicture5"));
  EXPECT_FALSE(shown("PictureBtn5"));
  EXPECT_TRUE(shown("PictureHung5"));
  EXPECT_FALSE(Prefs::HasKey("pictureunlock2")) << "only the last one pressed";
  EXPECT_FALSE(find("WallPicture2")->activeSelf());
  EXPECT_TRUE(shown("PictureBtn2"));
  ASSERT_TRUE(press("WallPictureBackBtn"));
  EXPECT_FALSE(shown("WallPicturePannel"));

  load();
  for (int p = 0; p < 8; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(find("WallPicture" + std::to_string(p))->activeSelf(), p == 1 || p == 5);
  }
}

TEST_F(DecorTest, EveryFrameHoldsAPaintingOfItsOwn) {
  loadOpenStation();
  std::vector<std::shared_ptr<Texture>> arts;
  for (int p = 0; p < 8; ++p) {
    // The frame, then the painting in front of it.
    GameObject& painting = find("WallPicture" + std::to_string(p))->transform().GetChild(1)->gameObject();
    auto tex = painting.GetComponent<MeshRenderer>()->material->mainTexture;
    ASSERT_NE(tex, nullptr);
    for (const auto& other : arts) EXPECT_NE(tex->pixels(), other->pixels()) << "picture " << p << " repeats another";
    arts.push_back(tex);
  }
}

}  // namespace
}  // namespace station_test
