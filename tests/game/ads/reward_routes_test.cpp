// Reward routing through the facade's adId.
#include <gtest/gtest.h>

#include "engine/store/prefs.h"
#include "game/ads/monetization_manager_mediation.h"
#include "game/ads/reward_routes.h"

using namespace engine;

namespace {

// Counts its calls, so a test can tell one payment from two or from none.
class Feature : public Component {
  GS_COMPONENT(Feature)
 public:
  int rewards = 0;
  void Reward() { ++rewards; }
};
// Registers the method under the name that Bind is given as text.
GS_METHODS(Feature, {"Reward", &Feature::Reward})

class RewardRouteTest : public ::testing::Test {
 protected:
  // Members are built in this order: the runtime has to exist before the facade and the object are
  // made in it.
  Runtime rt;
  MonetizationManagerMediation& ads = AdFacade();
  Feature* pump = GameObject::Create("pump")->AddComponent<Feature>();
};

TEST_F(RewardRouteTest, ARewardCallsTheRoutesHandlerOnceAndClearsTheRoute) {
  RewardRoutes::Bind(5, pump, "Reward");
  ads.adId = 5;
  ads.RewardedVideoComplete();
  EXPECT_EQ(pump->rewards, 1);
  EXPECT_EQ(ads.adId, 0);
  ads.RewardedVideoComplete();
  EXPECT_EQ(pump->rewards, 1) << "no route pending: nothing";
}

TEST_F(RewardRouteTest, ARouteOutsideOneToEightIsIgnoredAndKept) {
  RewardRoutes::Bind(5, pump, "Reward");
  // The nearest value above the range and one below it; both must stay in adId, unlike a valid
  // route, which is cleared.
  for (int id : {9, -1}) {
    ads.adId = id;
    ads.RewardedVideoComplete();
    EXPECT_EQ(ads.adId, id);
  }
  EXPECT_EQ(pump->rewards, 0);
}

TEST_F(RewardRouteTest, AHandlerWhoseSceneEndedIsNotCalled) {
  RewardRoutes::Bind(4, pump, "Reward");
  Destroy(&pump->gameObject());
  // The step lets the destruction take effect before the reward arrives.
  rt.step(0.1f);
  ads.adId = 4;
  ads.RewardedVideoComplete();
  // The route is used up although nobody was paid, so it cannot pay a later handler by mistake.
  EXPECT_EQ(ads.adId, 0);
  EXPECT_FALSE(RewardRoutes::IsBound(4));
}

TEST_F(RewardRouteTest, WithNoNetworkARewardedRequestChangesNothingSaved) {
  auto store = PrefsStore::inMemory();
  Prefs::install(store.get());
  RewardRoutes::Bind(5, pump, "Reward");
  ads.adId = 5;
  LogCapture log;
  ads.ShowRewardedVideoMediation();
  ads.ShowInterstitialMediation();
  rt.stepFrames(10, 0.1f);
  EXPECT_EQ(pump->rewards, 0);
  // The whole store is checked, so any saved key at all would fail, not just a reward.
  EXPECT_TRUE(store->entries().empty());
  EXPECT_TRUE(log.contains("not ready yet", LogLevel::Error));
  Prefs::install(nullptr);
}

TEST_F(RewardRouteTest, TheFacadeIsOneObjectForTheRun) {
  GameObject* copy = GameObject::Create("copy");
  copy->AddComponent<MonetizationManagerMediation>();
  // Gives the surplus facade a frame to go away; the one made first must be the survivor.
  rt.step(0.1f);
  EXPECT_EQ(FindObjectsOfType<MonetizationManagerMediation>().size(), 1u);
  EXPECT_EQ(&AdFacade(), &ads);
}

}  // namespace
