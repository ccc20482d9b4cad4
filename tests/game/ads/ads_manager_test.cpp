// The station's interstitial countdown on a small fixture: every countdown line follows it,
// and the first AdsManager created keeps the static field.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "engine/store/prefs.h"
#include "game/ads/ad_settings.h"
#include "game/ads/ads_manager.h"
#include "game/ads/monetization_manager_mediation.h"

using namespace engine;

namespace {

class AdsManagerTest : public ::testing::Test {
 protected:
  // Each call makes a separate object, so the lines have nothing in common but the list they are
  // put in.
  ui::Text* line(const char* name) { return GameObject::Create(name)->AddComponent<ui::Text>(); }
  Runtime rt;
};

TEST_F(AdsManagerTest, TheFirstCreatedKeepsTheField) {
  auto* first = GameObject::Create("a")->AddComponent<AdsManager>();
  GameObject::Create("b")->AddComponent<AdsManager>();
  // The second one is still alive when the third is made further down, yet the field then goes to
  // the third: a component that came too late is not promoted.
  EXPECT_EQ(AdsManager::instance.get(), first);
  Destroy(&first->gameObject());
  rt.step(0.1f);
  auto* third = GameObject::Create("c")->AddComponent<AdsManager>();
  EXPECT_EQ(AdsManager::instance.get(), third) << "a destroyed one counts as none";
}

TEST_F(AdsManagerTest, EveryLineFollowsTheCountdownAndTheCycleRepeats) {
  auto* m = GameObject::Create("ads")->AddComponent<AdsManager>();
  ui::Text* top = line("top");
  ui::Text* car = line("car");
  m->AD = {top, car};
  m->time = 2;
  m->ADs();
  // With time 2 a cycle lasts 6 s: 2 s of waiting, then 4, 3, 2, 1 for a second each. The checks
  // fall at 2.05 s (shows 4), 5.05 s (shows 1), 6.05 s (first request) and 12.05 s (second), each
  // just past a change.
  rt.runFor(2.05, 0.1f);
  EXPECT_EQ(top->text, "Ad Will be Shown In <color=red>4</color> Sec");
  EXPECT_EQ(car->text, top->text);
  rt.runFor(3.0, 0.1f);
  EXPECT_EQ(car->plainText(), "Ad Will be Shown In 1 Sec");
  EXPECT_EQ(AdFacade().interstitialRequests(), 0);
  rt.runFor(1.0, 0.1f);
  EXPECT_EQ(AdFacade().interstitialRequests(), 1);
  EXPECT_EQ(top->text, "");
  EXPECT_EQ(car->text, "");
  rt.runFor(6.0, 0.1f);
  EXPECT_EQ(AdFacade().interstitialRequests(), 2);
}

TEST_F(AdsManagerTest, TheLoopEndsWithItsScene) {
  rt.registerScene("A", [] {});
  rt.registerScene("B", [] {});
  rt.loadSceneNow("A");
  auto* m = GameObject::Create("ads")->AddComponent<AdsManager>();
  m->time = 1;
  m->ADs();
  AdFacade();  // the facade outlives the scene
  rt.loadSceneNow("B");
  // Twenty seconds would hold several cycles of 1 s waiting and 4 s counting, so a surviving loop
  // would have made requests.
  rt.runFor(20, 0.1f);
  EXPECT_EQ(AdFacade().interstitialRequests(), 0);
}

TEST_F(AdsManagerTest, WithInterstitialsSwitchedOffThereIsNoCountdownAndNoRequest) {
  auto store = PrefsStore::inMemory();
  Prefs::install(store.get());
  AdSettings::SetInterstitialsOn(false);
  auto* m = GameObject::Create("ads")->AddComponent<AdsManager>();
  ui::Text* top = line("top");
  m->AD = {top};
  m->time = 2;
  m->ADs();
  int before = AdFacade().interstitialRequests();
  // Covers 15 s, more than two full cycles, and looks every half second so that a number shown for
  // one second cannot slip through.
  for (int i = 0; i < 30; ++i) {
    rt.runFor(0.5, 0.1f);
    ASSERT_EQ(top->text, "") << "no countdown while switched off";
  }
  EXPECT_EQ(AdFacade().interstitialRequests(), before);
  AdSettings::SetInterstitialsOn(true);
  rt.runFor(2.05, 0.1f);
  // Only the beginning of the text is compared, because the number depends on where the loop stood
  // when the switch was turned on.
  EXPECT_EQ(top->plainText().rfind("Ad Will be Shown In ", 0), 0u) << "switched on again, the next cycle counts down";
  // The store is local to this test and must not stay installed after it is destroyed.
  Prefs::install(nullptr);
}

}  // namespace
