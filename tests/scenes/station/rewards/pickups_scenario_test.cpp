// The roadside pickups in the real station: each stands on walkable ground a player
// reaches, fills on the device clock while the station runs, and pays when walked into.
#include <gtest/gtest.h>

#include "app/script/player_driver.h"
#include "engine/core/civil_time.h"
#include "engine/core/device_clock.h"
#include "game/core/station_stats.h"
#include "game/rewards/reward_collector.h"
#include "game/rewards/reward_manager.h"
#include "kits/touch_controls/first_person_controller.h"
#include "tests/scenes/station/scenario/station_fixture.h"

namespace station_test {
namespace {

class StationPickups : public StationTest {
 protected:
  StationPickups() : scoped(device) {}

  RewardCollector& pickup(size_t i) { return *RewardManager::Instance->rewardsDetails.at(i).rewardCollector; }
  std::string amount(size_t i) { return pickup(i).coinsText->text; }
  // Walks along the walkable ground, as a player at the controls would.
  bool walkTo(Vec3 to) {
    auto* controller = find("Player")->GetComponent<kits::FirstPersonController>();
    app::PlayerDriver driver;
    driver.start(*controller, to);
    for (int i = 0; i < 60 * 90; ++i) {
      app::PlayerDriver::Walk w = driver.step(kFrame, kFrame);
      rt.step(kFrame);
      if (w != app::PlayerDriver::Walk::Walking) return w == app::PlayerDriver::Walk::Arrived;
    }
    driver.stop();
    return false;
  }
  // Device seconds pass with the frames.
  void pass(int seconds) {
    for (int i = 0; i < seconds; ++i) {
      device.advance(1);
      rt.step(1.0f);
    }
  }

  ManualDeviceClock device{MicrosFromCivil({2026, 12, 24, 10}), 0};
  ScopedDeviceClock scoped;
};

TEST_F(StationPickups, EachPickupFillsAndPaysThePlayerWhoWalksIn) {
  load({{"FirstAnimation", 1}, {"Coins", 500}});
  auto& details = RewardManager::Instance->rewardsDetails;
  ASSERT_EQ(details.size(), 3u);
  for (size_t i = 0; i < details.size(); ++i) {
    ASSERT_TRUE(details[i].rewardCollector) << i;
    EXPECT_EQ(amount(i), "$ 0") << i;
    EXPECT_EQ(details[i].rewardCollector->gameObject().transform().parent()->gameObject().name(), "Rewards Collector");
  }
  pass(300);  // the smallest (25 coins, five minutes) is full; the others part way
  EXPECT_EQ(amount(2), "$ 25");
  EXPECT_EQ(amount(0), "$ 25");
  EXPECT_EQ(amount(1), "$ 8");

  int coins = Prefs::GetInt("Coins");
  int rewards = StationStats::Visit().of(CoinSource::Rewards);
  const int allTime = StationStats::AllTime().of(CoinSource::Rewards);
  for (size_t i : {2u, 0u, 1u}) {
    Vec3 spot = details[i].collecterTransform->position();
    int held = pickup(i).wholeCoins();
    ASSERT_TRUE(walkTo(spot)) << "pickup " << i << " stands where the player can walk";
    rt.stepFrames(5, kFrame);
    coins += held;
    rewards += held;
    EXPECT_EQ(Prefs::GetInt("Coins"), coins) << "pickup " << i;
    EXPECT_EQ(StationStats::Visit().of(CoinSource::Rewards), rewards) << "the statistics count pickup " << i;
    EXPECT_EQ(amount(i), "$ 0");
  }
  // Standing in an empty pickup pays nothing more.
  rt.stepFrames(60, kFrame);
  EXPECT_EQ(Prefs::GetInt("Coins"), coins);
  EXPECT_EQ(StationStats::AllTime().of(CoinSource::Rewards) - allTime, 58) << "25 + 25 + 8, kept";
}

}  // namespace
}  // namespace station_test
