// Paint packs through the computer: a pack that needs three videos counts them and opens on
// the third, for good; the free pack is open from the start; the applied paint is kept.
#include "engine/render/camera.h"
#include "tests/scenes/station/decor/decor_fixture.h"

namespace station_test {
namespace {

// Each test loads the station itself before calling these helpers, so saved values can be preset
// first. A failed ASSERT inside a helper returns from that helper only; the test body carries on.
class PaintPackTest : public DecorTest {
 protected:
  void openPaintPacks() {
    walkBehindTheCounter();
    openDecorationMenu();
    ASSERT_TRUE(press("PaintPacksBtn"));
    ASSERT_TRUE(shown("PaintPannel"));
  }
  // One video towards pack p, as a player earns it: the lock, the offer's watch button, the reward.
  void watchFor(int pack) {
    // The paint panel must be open and the pack still locked, because the press goes to the lock
    // button, which disappears once the pack opens.
    ASSERT_TRUE(press("PaintpackBtn" + std::to_string(pack)));
    ASSERT_TRUE(shown("PaintRewardPannel"));
    EXPECT_TRUE(ads().bigBannerShown());
    // Read before the press, so the check is for one more request and holds however many videos
    // were watched earlier in the test.
    const int requests = ads().rewardedRequests();
    ASSERT_TRUE(press("PaintRewardWatchBtn"));
    EXPECT_EQ(ads().adId, 2);
    EXPECT_EQ(ads().rewardedRequests(), requests + 1);
    rewardComes(2);
    rt.step(kFrame);
    EXPECT_FALSE(shown("PaintRewardPannel")) << "the offer closes with the reward";
    EXPECT_FALSE(ads().bigBannerShown());
  }
  Color outsideWall() { return WallsPaintHandler::instance->Defaultmt->color; }
  // A paint number outside the list throws here instead of comparing against a stray colour.
  Color paint(int i) { return WallsPaintHandler::instance->paintmt.at(static_cast<size_t>(i))->color; }
};

TEST_F(PaintPackTest, APackNeedingThreeVideosCountsThemAndOpensOnTheThirdForGood) {
  loadOpenStation();
  openPaintPacks();
  EXPECT_EQ(Camera::main(), find("PaintCamera")->GetComponent<Camera>()) << "the view of the outside walls";
  // The labels and loop bounds below rest on this table: pack 0 is free, pack 1 needs two videos
  // and pack 2 needs three.
  ASSERT_EQ(WallsPaintHandler::instance->packvideos, (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(textOf("PaintpackBtn2Label"), "0/3");
  EXPECT_EQ(textOf("PaintpackBtn1Label"), "0/2");
  // Packs hold four paints each, so pack 2 starts at 2 * 4 = 8 and runs to 11, and pack 1 starts
  // at 4.
  EXPECT_FALSE(clickableButton("Paint8"));

  // Stops one short of the three needed: after 1 and 2 the lock must stay and PAINT2 must not even
  // be written.
  for (int watched = 1; watched <= 2; ++watched) {
    watchFor(2);
    EXPECT_EQ(Prefs::GetInt("paintwatc2"), watched);
    EXPECT_EQ(textOf("PaintpackBtn2Label"), std::to_string(watched) + "/3");
    EXPECT_TRUE(shown("PaintpackBtn2"));
    EXPECT_FALSE(clickableButton("Paint8"));
    EXPECT_FALSE(Prefs::HasKey("PAINT2"));
  }
  watchFor(2);
  EXPECT_EQ(Prefs::GetInt("paintwatc2"), 3);
  EXPECT_EQ(Prefs::GetInt("PAINT2"), 1);
  EXPECT_FALSE(shown("PaintpackBtn2"));
  for (int i = 8; i < 12; ++i) EXPECT_TRUE(clickableButton("Paint" + std::to_string(i)));
  EXPECT_EQ(textOf("PaintpackBtn1Label"), "0/2") << "the other packs keep their counts";

  ASSERT_TRUE(press("Paint9"));
  EXPECT_EQ(Prefs::GetInt("Paintselected"), 9);
  EXPECT_EQ(outsideWall(), paint(9));
  ASSERT_TRUE(press("PaintBackBtn"));
  EXPECT_FALSE(shown("PaintPannel"));
  EXPECT_EQ(Camera::main(), find("PlayerCamera")->GetComponent<Camera>());

  // After a restart the pack is still open and its paint still on the walls.
  load();
  // The panel has not been reopened since the load, so the button's own active flag is read,
  // whatever its parents' state.
  EXPECT_FALSE(find("PaintpackBtn2")->activeSelf());
  EXPECT_TRUE(clickableButton("Paint8"));
  EXPECT_TRUE(find("PaintpackBtn1")->activeSelf());
  EXPECT_FALSE(clickableButton("Paint4"));
  EXPECT_EQ(outsideWall(), paint(9));
}

TEST_F(PaintPackTest, ThePackNeedingNoVideosIsOpenFromTheStartAndAClosedOfferGivesNothing) {
  loadOpenStation();
  // Checked before the panel is opened, so the scene's start alone must have unlocked the pack.
  EXPECT_FALSE(find("PaintpackBtn0")->activeSelf());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(clickableButton("Paint" + std::to_string(i)));
  openPaintPacks();
  ASSERT_TRUE(press("PaintpackBtn1"));
  ASSERT_TRUE(press("PaintRewardCloseBtn"));
  EXPECT_FALSE(shown("PaintRewardPannel"));
  EXPECT_EQ(Prefs::GetInt("paintwatc1"), 0);
  EXPECT_EQ(textOf("PaintpackBtn1Label"), "0/2");
}

TEST_F(PaintPackTest, ACountPastWhatThePackNeedsKeepsItOpen) {
  // Four is one more than pack 2 needs, and PAINT2 is not preset, so the count alone must open it;
  // an exact match with 3 would fail. Pack 1, at one of two, stays locked.
  loadOpenStation({{"paintwatc2", 4}, {"paintwatc1", 1}});
  EXPECT_FALSE(find("PaintpackBtn2")->activeSelf()) << "a reward that landed twice must not lock the pack again";
  EXPECT_TRUE(clickableButton("Paint8"));
  EXPECT_TRUE(find("PaintpackBtn1")->activeSelf());
  EXPECT_EQ(textOf("PaintpackBtn1Label"), "1/2");
}

TEST_F(PaintPackTest, WithoutAnAppliedPaintTheWallsTakeTheFirst) {
  loadOpenStation();
  openPaintPacks();
  // Paint 2 is in the free pack, so no video is needed, and it is not paint 0, so the fallback
  // after the reload can be told apart.
  ASSERT_TRUE(press("Paint2"));
  EXPECT_EQ(outsideWall(), paint(2));
  Prefs::DeleteKey("Paintselected");
  load();
  EXPECT_EQ(outsideWall(), paint(0));
  EXPECT_FALSE(Prefs::HasKey("Paintselected")) << "the start only applies it";
}

}  // namespace
}  // namespace station_test
