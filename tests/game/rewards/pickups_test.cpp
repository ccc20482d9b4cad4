// Roadside pickups on a manual device clock: they fill linearly over their interval, go on
// filling while the game is closed, and pay the player who walks in once they hold coins.
#include <gtest/gtest.h>

#include "engine/physics/character_body.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/rewards/date_forms.h"
#include "game/rewards/reward_collector.h"
#include "game/rewards/reward_manager.h"
#include "tests/game/rewards/rewards_fixture.h"

namespace rewardstest {
namespace {

// Drives a RewardManager with one entry through build(), lets time pass with pass(), and moves a
// body in and out of the pickup's trigger with walkInAndOut(). Progress lives in Prefs as the next
// reward time and is measured against the device clock, which moves only when a test advances it;
// running frames alone adds no coins. With the default entry, 50 coins in 100 s, a whole coin
// takes 2 s. The two places lie far enough apart that a body at kAway does not touch the trigger.
// A test that needs earlier saved progress has to write it before build().
constexpr Vec3 kSpot{10, 0, 10};
constexpr Vec3 kAway{-20, 0, -20};

class PickupTest : public RewardsTest {
 protected:
  // A manager with one entry of 50 coins every 1 min 40 s at kSpot; it starts next frame.
  RewardManager* build(int coins = 50, int minutes = 1, int seconds = 40) {
    GameObject* spot = GameObject::Create("PickupSpot");
    spot->transform().setPosition(kSpot);
    manager = GameObject::Create("RewardManager")->AddComponent<RewardManager>();
    // The manager gets a recipe instead of a finished object: the lambda builds the pickup when
    // the manager creates one.
    manager->rewardCollector = {"RewardCollector", [] {
                                  GameObject* root = GameObject::Create("RewardCollector");
                                  auto* rc = root->AddComponent<RewardCollector>();
                                  auto* trigger = root->AddComponent<SphereCollider>();
                                  trigger->isTrigger = true;
                                  trigger->radius = 1;
                                  GameObject* label = GameObject::Create("CoinsText");
                                  label->transform().SetParent(&root->transform(), false);
                                  // Set after parenting, so the label hangs 1.5 above the pickup's
                                  // own origin.
                                  label->transform().setLocalPosition({0, 1.5f, 0});
                                  label->AddComponent<ui::Canvas>()->renderMode = ui::RenderMode::WorldSpace;
                                  rc->coinsText = label->AddComponent<ui::Text>();
                                  return root;
                                }};
    RewardsDetails entry;
    entry.collecterTransform = &spot->transform();
    entry.coinsReward = coins;
    entry.rewardIntervalMinutes = minutes;
    entry.rewardIntervalSeconds = seconds;
    // The entry has to be in the list before the first frame, because the manager reads it when it
    // starts.
    manager->rewardsDetails.push_back(entry);

    player = GameObject::Create("Player");
    player->setTag("Player");
    player->transform().setPosition(kAway);
    // The scene has no ground, so with gravity the player would fall away from the height of the
    // pickup.
    player->AddComponent<CharacterBody>()->useGravity = false;
    GameObject* eye = GameObject::Create("PlayerCamera");
    eye->setTag("MainCamera");
    // As a child of the player the eye moves along with each jump of the player's position.
    eye->transform().SetParent(&player->transform(), false);
    eye->transform().setLocalPosition({0, 1.6f, 0});
    eye->AddComponent<Camera>();
    // Tests read the pickup as soon as this returns, so the frames that start the manager run
    // here.
    rt.step(1.0f / 60);
    rt.step(1.0f / 60);
    return manager;
  }
  // Valid only after build(), which sets the manager and lets it fill in the entry's collector.
  RewardCollector& pickup() { return *manager->rewardsDetails[0].rewardCollector; }
  std::string shown() { return pickup().coinsText->text; }
  // Real seconds pass on the device and in the frames alike.
  void pass(int seconds) {
    // Time goes by in one-second slices, the clock first, so each frame sees the new time and the
    // filling can follow it.
    for (int i = 0; i < seconds; ++i) {
      device.advance(1);
      rt.step(1.0f);
    }
  }
  // Jumps instead of walking. The three frames at each end let physics notice the entry and then
  // the exit, so a second call counts as a new touch.
  void walkInAndOut(GameObject* who) {
    who->transform().setPosition(kSpot);
    rt.stepFrames(3, 1.0f / 60);
    who->transform().setPosition(kAway);
    rt.stepFrames(3, 1.0f / 60);
  }

  RewardManager* manager = nullptr;
  GameObject* player = nullptr;
};

TEST_F(PickupTest, AFirstPickupRisesLinearlyToItsReward) {
  build();
  EXPECT_EQ(shown(), "$ 0");
  EXPECT_TRUE(pickup().isCoroutineWorking);
  EXPECT_FLOAT_EQ(pickup().timeToGenerateInSeconds, 100);
  EXPECT_EQ(Prefs::GetInt("RewardItemGenerated0"), 1);
  // Whatever its name says, this key holds the entry's interval in seconds.
  EXPECT_FLOAT_EQ(Prefs::GetFloat("UnlockedLevelsCount0"), 100);
  // The waits add up to 20, 50, 80 and 99 s. At 99 s there are 49.5 coins, which show as 49
  // because parts of a coin are cut off.
  const struct {
    int after;
    int coins;
  } rise[] = {{20, 10}, {30, 25}, {30, 40}, {19, 49}};
  for (auto step : rise) {
    pass(step.after);
    EXPECT_EQ(pickup().wholeCoins(), step.coins);
    EXPECT_EQ(shown(), "$ " + std::to_string(step.coins));
    EXPECT_TRUE(pickup().isCoroutineWorking);
  }
  pass(2);
  EXPECT_EQ(shown(), "$ 50");
  EXPECT_FALSE(pickup().isCoroutineWorking) << "full: the filling ends";
  pass(60);
  EXPECT_EQ(shown(), "$ 50") << "never more than the reward";
}

TEST_F(PickupTest, ClosedLongerThanItsIntervalItIsFullAtOnce) {
  // A run that ended two hours ago left its next reward time an hour and a half back.
  Prefs::SetString("NextRewardTime0", std::to_string(date_forms::ToBinaryLocal(device.utcNowMicros() - toMicros(5400))));
  // Together the three keys make up the saved state of one entry; the trailing 0 is the entry's
  // index.
  Prefs::SetInt("RewardItemGenerated0", 1);
  Prefs::SetFloat("UnlockedLevelsCount0", 100);
  build();
  EXPECT_EQ(shown(), "$ 50");
  EXPECT_FALSE(pickup().isCoroutineWorking);
}

TEST_F(PickupTest, HalfWayWhenClosedItGoesOnFromThere) {
  build();
  pass(30);
  std::string stored = Prefs::GetString("NextRewardTime0");
  // The game closes for 40 s; a new run creates the pickup again.
  rt.registerScene("Again", [] {});
  rt.loadSceneNow("Again");
  // No frame runs during these 40 s, so the amount must come from the stored time: 30 + 40 = 70 s
  // gives 35 coins.
  device.advance(40);
  build();
  EXPECT_EQ(Prefs::GetString("NextRewardTime0"), stored) << "the stored interval is kept";
  EXPECT_EQ(shown(), "$ 35");
}

TEST_F(PickupTest, TouchingAnEmptyPickupDoesNothing) {
  build();
  Prefs::SetInt("Coins", 7);
  std::string stored = Prefs::GetString("NextRewardTime0");
  walkInAndOut(player);
  EXPECT_EQ(Prefs::GetInt("Coins"), 7);
  EXPECT_EQ(Prefs::GetString("NextRewardTime0"), stored) << "the interval is not restarted";
  // One second gives half a coin. Collecting it would pay nothing and still throw the half away,
  // so the touch must leave the interval alone.
  pass(1);  // a whole coin needs 2 s
  walkInAndOut(player);
  EXPECT_EQ(Prefs::GetInt("Coins"), 7);
  EXPECT_EQ(Prefs::GetString("NextRewardTime0"), stored);
}

TEST_F(PickupTest, ThePlayerCollectsTheWholeCoinsAndTheIntervalStartsAgain) {
  build();
  manager->isRewardLevel = true;
  Prefs::SetInt("Coins", 100);
  pass(31);  // 15.5 coins
  EXPECT_EQ(shown(), "$ 15");
  walkInAndOut(player);
  EXPECT_EQ(Prefs::GetInt("Coins"), 115);
  EXPECT_EQ(shown(), "$ 0");
  EXPECT_TRUE(pickup().isCoroutineWorking);
  // Exactly 100 s, since the device clock stands still while the walk's frames run. The half coin
  // left over from 15.5 is not carried on.
  EXPECT_EQ(manager->TimeUntilReward(0), toMicros(100)) << "a fresh interval from the touch";
  EXPECT_EQ(manager->totalRewardsCollected, 1);
  pass(50);
  EXPECT_EQ(shown(), "$ 25");
  walkInAndOut(player);
  EXPECT_EQ(Prefs::GetInt("Coins"), 140);
  EXPECT_EQ(manager->totalRewardsCollected, 1) << "one pickup counts once";
  EXPECT_EQ(manager->rewardsCollected, std::vector<int>{0});
}

TEST_F(PickupTest, OnlyThePlayerCollects) {
  build();
  // Filled first, so that an unpaid touch can only be due to who touched it.
  pass(100);
  GameObject* car = GameObject::Create("Car");
  car->setTag("Car");
  car->transform().setPosition(kAway);
  // The car has a collider and a body as well, so its tag is what sets it apart.
  car->AddComponent<BoxCollider>()->size = {2, 1.5f, 4};
  car->AddComponent<Rigidbody>()->isKinematic = true;
  rt.step(1.0f / 60);
  walkInAndOut(car);
  EXPECT_EQ(shown(), "$ 50");
  EXPECT_EQ(Prefs::GetInt("Coins"), 0);
}

TEST_F(PickupTest, ADeviceClockSetBackShowsNothingNegative) {
  build();
  // The next reward is now 3698 s away on a 100 s interval. Without a lower limit the line would
  // give -1799 coins.
  device.advance(-3600);
  pass(2);
  EXPECT_EQ(shown(), "$ 0");
  walkInAndOut(player);
  EXPECT_EQ(Prefs::GetInt("Coins"), 0);
}

TEST_F(PickupTest, AnEntryWithoutAnIntervalStaysEmpty) {
  // A zero interval would divide by zero in the linear rise; such an entry counts as empty, not as
  // full.
  build(50, 0, 0);
  pass(5);
  EXPECT_EQ(shown(), "$ 0");
  walkInAndOut(player);
  EXPECT_EQ(Prefs::GetInt("Coins"), 0);
}

TEST_F(PickupTest, TheAmountStandsUprightFacingTheCamera) {
  build();
  player->transform().setPosition({10, 0, 4});  // south of the pickup, looking at it
  rt.stepFrames(3, 1.0f / 60);
  Transform& label = pickup().coinsText->transform();
  Vec3 euler = label.localEulerAngles();
  // The eye is 0.1 higher than the label and 6 away, so a label aimed straight at it would tilt by
  // about one degree. The tolerance is tight enough to catch that.
  EXPECT_NEAR(euler.x, 0, 1e-3);
  EXPECT_NEAR(euler.z, 0, 1e-3);
  // Its forward axis points away from the camera, so the text is not mirrored.
  Vec3 away = label.position() - engine::Camera::main()->transform().position();
  Vec3 forward = label.rotation() * Vec3::forward();
  EXPECT_GT(forward.x * away.x + forward.z * away.z, 0);
}

}  // namespace
}  // namespace rewardstest
