// The autopilot at an open station that can afford the car wash: it walks onto the unlock
// pad and buys the wash through the offer's button once the level allows it (and only then),
// takes the water gun to the first wash car, and the car completes from the paint the jet
// washed off, not from the door bonus alone; the gun goes back and every invariant holds.
#include <gtest/gtest.h>

#include <memory>

#include "app/autopilot/autopilot.h"
#include "app/core/session.h"
#include "engine/input/input.h"
#include "engine/store/prefs_store.h"
#include "game/core/station/player_raycast_manager.h"
#include "game/frontend/sound/sound_manager.h"
#include "game/fuel/car_manager.h"
#include "kits/mesh_paint/change_counter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AutopilotWash : public ::testing::Test {
 protected:
  void start(int level) {
    SoundManager::ResetForNewRun();
    engine::Screen::setSize(1280, 720);
    engine::Input::reset();
    app::Options o;
    o.headless = true;
    o.scene = "DeserScene";
    o.seed = 3;
    o.ads = false;
    auto pref = [&o](const char* key, int value) {
      app::PrefWrite w;
      w.kind = app::PrefWrite::Kind::Int;
      w.key = key;
      w.i = value;
      o.prefs.push_back(w);
    };
    for (const char* k : {"FirstAnimation", "BasketOrder", "FirstTask", "BarCodeOrder", "SecondTask", "thirdTask",
                          "AllTask", "firsttimepole", "Handle", "FirstTimeCoin"})
      pref(k, 1);
    pref("level", level);
    pref("rp", 0);
    pref("Coins", 1500);
    pref("petrol", 60);
    pref("shopstock", 10);
    auto started = app::Session::start(o, engine::PrefsStore::inMemory());
    ASSERT_TRUE(started.session) << started.error;
    session = std::move(started.session);
    pilot = std::make_unique<app::autopilot::Autopilot>(session->runtime());
  }
  void TearDown() override {
    pilot.reset();
    if (session) session->shutdown();
    engine::Input::reset();
  }

  // Plays until `done` or `seconds`; watches the wash car's washed share as it leaves the bay.
  void play(double seconds, bool (*done)(const app::autopilot::Tally&)) {
    for (double t = 0; t < seconds && !done(pilot->tally()); t += kFrame) {
      session->frame(kFrame);
      session->account();
      for (CarManager* car : session->runtime().findObjectsOfType<CarManager>(false)) {
        if (!car->WashingCar) continue;
        engine::Transform* body = car->transform().Find("CarBody");
        auto* counter = body ? body->gameObject().GetComponent<kits::ChangeCounter>() : nullptr;
        if (counter && car->Gasstationstop) washedWhileWaiting = counter->ratio();
        if (car->CountedOut() && washedAtFinish < 0) washedAtFinish = washedWhileWaiting;
      }
    }
  }
  int pref(const char* key) { return session->store().GetInt(key); }

  std::unique_ptr<app::Session> session;
  std::unique_ptr<app::autopilot::Autopilot> pilot;
  float washedWhileWaiting = 0, washedAtFinish = -1;
};

TEST_F(AutopilotWash, BuysTheWashAtLevelTenAndWashesACarCleanThroughTheGun) {
  start(10);
  play(240, [](const app::autopilot::Tally& t) { return t.washesDone >= 1; });
  const app::autopilot::Tally& t = pilot->tally();
  EXPECT_TRUE(t.washBought);
  EXPECT_EQ(pref("WaterModeUnlock"), 1);
  EXPECT_GE(t.spent, 1000) << "the price was paid";
  ASSERT_EQ(t.washesDone, 1) << "a wash car washed and gone";
  EXPECT_EQ(t.washesLost, 0);
  EXPECT_GE(t.earned.count("wash") ? t.earned.at("wash") : 0, 30);
  // Both doors' mud is worth 0.6 of the bar; the rest of the 0.92 came from the paint.
  EXPECT_GE(washedAtFinish, 0.3f) << "the jet washed the body, the doors alone do not finish a wash";
  EXPECT_FALSE(PlayerRaycastManager::instance->WaterGunPick) << "the gun is back on its tank";
  EXPECT_EQ(t.invariantsBroken, 0) << pilot->summary();
}

TEST_F(AutopilotWash, ReadsTheOfferAndLeavesTheWashBelowItsLevel) {
  start(9);
  play(45, [](const app::autopilot::Tally&) { return false; });
  const app::autopilot::Tally& t = pilot->tally();
  EXPECT_FALSE(t.washBought);
  EXPECT_EQ(pref("WaterModeUnlock"), 0);
  EXPECT_FALSE(session->runtime().findObjectOfType<CarManager>() &&
               session->runtime().findObjectOfType<CarManager>()->WashingCar)
      << "no wash car comes to a locked wash";
  const engine::GameObject* offer = engine::GameObject::Find("UnLockPanne");
  EXPECT_TRUE(!offer || !offer->activeInHierarchy()) << "the offer was declined and closed";
  EXPECT_EQ(t.invariantsBroken, 0) << pilot->summary();
}

}  // namespace
