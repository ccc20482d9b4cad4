// The device services of the front end on small fixtures: the cross-promotion rotation
// and its links, the station's timed review prompt, the push start-up.
#include <vector>

#include "game/ads/cross_promotion_handler.h"
#include "game/ads/in_app_review.h"
#include "game/ads/push_messaging_init.h"
#include "kits/device/crash_report.h"
#include "kits/device/link_opener.h"
#include "kits/device/review.h"
#include "tests/game/ads/ads_fixture.h"

namespace adstest {
namespace {

class DeviceServices : public AdsTest {
 protected:
  DeviceServices() {
    // Replaces the launching of links: the second argument, which is the link, is recorded and
    // success is reported, so tests can compare the links in order.
    device::LinkOpener::setSpawner([this](const std::vector<std::string>& argv) {
      opened.push_back(argv.at(1));
      return true;
    });
  }
  // The spawner captures this fixture and must be taken out before the fixture is gone.
  ~DeviceServices() override { device::LinkOpener::setSpawner({}); }

  // Built as a scene builds it: the data is in place when the component wakes.
  CrossPromotionHandler* promotion(int games) {
    // The scope closes when the function returns, after the image and the list of games are filled
    // in. A component waking earlier would find neither.
    Runtime::BuildScope scope(rt);
    auto* p = GameObject::Create("Promo")->AddComponent<CrossPromotionHandler>();
    p->iconImage = GameObject::Create("Icon")->AddComponent<ui::Image>();
    for (int i = 0; i < games; ++i) {
      std::string n = std::to_string(i);
      p->CrossPromoData.push_back({"game" + n, ui::Sprite::Create("icon" + n, 2, 2), "https://alt.example/" + n,
                                   "https://main.example/" + n, "https://ios.example/" + n});
    }
    return p;
  }
  std::string iconShown(CrossPromotionHandler* p) { return p->iconImage->overrideSprite->name; }

  std::vector<std::string> opened;
};

TEST_F(DeviceServices, ThreePromotedGamesTakeTurnsEveryThreeAndAHalfSeconds) {
  CrossPromotionHandler* p = promotion(3);
  play(0.1);
  std::vector<std::string> seen{iconShown(p)};
  for (int i = 0; i < 4; ++i) {
    // Each round is 3.5 s long and the first starts at 0.1 s, so the looks stay 0.1 s either side
    // of a change: 3.4 and 3.6 s, then 6.9 and 7.1 s, and so on.
    play(3.3);
    EXPECT_EQ(iconShown(p), seen.back()) << "not before 3.5 s";
    play(0.2);
    seen.push_back(iconShown(p));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"icon0", "icon1", "icon2", "icon0", "icon1"}));
  // The link has to move along with the icon, which is now that of game 1.
  EXPECT_EQ(p->Android, "https://main.example/1");
}

TEST_F(DeviceServices, OneGameStaysAndTheButtonOpensTheMainStoreLinkUnlessTheAlternativeIsChosen) {
  CrossPromotionHandler* p = promotion(1);
  // Longer than two turns, so a rotation that ran past a list of one would show up.
  play(8);
  EXPECT_EQ(iconShown(p), "icon0");
  p->CrossPromo();
  facade().isAmazon = true;
  p->CrossPromo();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://main.example/0", "https://alt.example/0"}));
}

TEST_F(DeviceServices, TheRotationGoesOnFromItsIndexWhenEnabledAgain) {
  CrossPromotionHandler* p = promotion(3);
  play(3.6);
  EXPECT_EQ(p->index, 1);
  p->setEnabled(false);
  // Almost three turns pass while disabled. The index must neither advance nor go back to 0, so
  // game 1 is shown again.
  play(10);
  p->setEnabled(true);
  play(0.1);
  EXPECT_EQ(iconShown(p), "icon1");
}

// A stored AllTask value and the delay in seconds expected with it: 90 s for 1, 240 s for 0.
struct PromptCase {
  int allTask;
  double seconds;
};

class ReviewPrompt : public DeviceServices, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(ReviewPrompt, ComesOnceAfterItsDelayWhileTheSceneRuns) {
  // Stored before the component exists, so it holds whenever the component reads it.
  Prefs::SetInt("AllTask", GetParam().allTask);
  GameObject::Create("GameManager")->AddComponent<rateusManager>();
  // Looks half a second before the delay and half a second after it: at 89.5 and 90.5 s in the
  // first case.
  play(GetParam().seconds - 0.5);
  EXPECT_EQ(device::ReviewCard::current(), nullptr);
  play(1);
  ASSERT_NE(device::ReviewCard::current(), nullptr);
  EXPECT_TRUE(ui::EventSystem::get().click("ReviewLaterButton"));
  // Longer than either delay, so a timer that started over would bring a second card.
  play(300);
  EXPECT_EQ(device::ReviewService::get().cardsShown(), 1);
  EXPECT_TRUE(opened.empty());
}

INSTANTIATE_TEST_SUITE_P(Delays, ReviewPrompt, ::testing::Values(PromptCase{1, 90}, PromptCase{0, 240}));

TEST_F(DeviceServices, AReviewPromptIsNotAskedForOnceItsSceneHasEnded) {
  Prefs::SetInt("AllTask", 1);
  rt.registerScene("Other", [] {});
  GameObject::Create("GameManager")->AddComponent<rateusManager>();
  play(30);
  rt.loadSceneNow("Other");
  // The prompt was due at 90 s; 30 s in the old scene and 100 s in the new one go well past that.
  play(100);
  EXPECT_EQ(device::ReviewService::get().cardsShown(), 0);
}

TEST_F(DeviceServices, PushStartUpLogsItsTokenAndSwitchesOnCrashReportsOfUncaughtExceptions) {
  // Capturing starts before the component is made, or its first log lines could be missed.
  LogCapture log;
  GameObject::Create("Push")->AddComponent<PushMessagingInit>();
  play(0.2);
  EXPECT_TRUE(log.contains("Received Registration Token: local-desktop"));
  EXPECT_TRUE(device::CrashReporter::reportsUncaughtExceptionsAsFatal());
  device::PushMessaging::get().deliverMessage("station-news");
  play(0.1);
  EXPECT_TRUE(log.contains("Received a new message from: station-news"));
  // The setting is static and outlives the fixture; left on, it would break the next test, which
  // expects it off.
  device::CrashReporter::setReportUncaughtExceptionsAsFatal(false);
}

TEST_F(DeviceServices, APushDependencyFailureIsLoggedOnceAndLeavesCrashReportsOff) {
  // Set up before the component is made, because the dependencies are resolved as it starts.
  device::PushMessaging::get().failDependencies(device::DependencyStatus::UnavailableMissing);
  LogCapture log;
  GameObject::Create("Push")->AddComponent<PushMessagingInit>();
  play(1);
  EXPECT_EQ(log.count("Could not resolve all push messaging dependencies: UnavailableMissing"), 1);
  EXPECT_FALSE(device::CrashReporter::reportsUncaughtExceptionsAsFatal());
}

}  // namespace
}  // namespace adstest
