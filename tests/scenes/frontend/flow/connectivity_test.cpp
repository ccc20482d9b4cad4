// The main menu's no-connection panel, driven by the reachability the computer reports.
#include "kits/device/reachability.h"
#include "tests/scenes/frontend/flow/flow_fixture.h"

namespace flowtest {
namespace {

// Feeds the menu a made-up network state: the installed probe reads the test's `reachable` field,
// so assigning that field between play calls switches the network while the scene keeps running,
// and the tests then count the panels or tap their way on.
class Connectivity : public SceneFlowTest {
 protected:
  Connectivity() {
    device::Reachability::setProbe([this] { return reachable; });
  }
  // The probe captured this fixture, so it is replaced before the fixture goes; a later query
  // would otherwise read a dead object.
  ~Connectivity() override { device::Reachability::setProbe({}); }
  // Counts every match instead of stopping at the first, so a duplicate panel gives 2 and fails
  // the test.
  int panels() const {
    int n = 0;
    for (GameObject* go : rt.objects()) n += go->name() == "NoConnectionPannel";
    return n;
  }
  device::NetworkReachability reachable = device::NetworkReachability::ReachableViaLocalAreaNetwork;
};

TEST_F(Connectivity, ThePanelComesOnceWhileOfflineAndGoesWhenTheNetworkReturns) {
  start("MainMenu");
  play(1);
  EXPECT_EQ(panels(), 0);
  reachable = device::NetworkReachability::NotReachable;
  play(0.5);
  EXPECT_EQ(panels(), 1);
  play(3);  // still offline: still the one panel
  EXPECT_EQ(panels(), 1);
  reachable = device::NetworkReachability::ReachableViaLocalAreaNetwork;
  play(0.1);
  EXPECT_EQ(panels(), 0);
  reachable = device::NetworkReachability::NotReachable;
  play(0.1);
  EXPECT_EQ(panels(), 1) << "a later loss shows it again";
}

TEST_F(Connectivity, APlayerCanCarryOnOffline) {
  reachable = device::NetworkReachability::NotReachable;
  start("MainMenu");
  play(1.5);
  ASSERT_EQ(panels(), 1);
  tap("PlayOfflineButton");
  play(1);
  EXPECT_EQ(panels(), 0);
  tap("ShopContinueButton");
  play(1);
  tap("PlayButton");
  EXPECT_LT(playUntil("Loading", 2), 2) << "the menu works under no panel";
}

}  // namespace
}  // namespace flowtest
