// A fresh runtime with an in-memory store and a 1280x720 screen, stepped at 60 frames a
// second, for the simulated ad networks.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/store/prefs.h"
#include "engine/store/prefs_store.h"
#include "engine/ui/ui.h"
#include "kits/ad_sdk/ad_sim.h"
#include "kits/ad_sdk/full_screen_ad.h"

namespace adsim_test {

using namespace engine;

// Gives each test its own runtime, store and simulator settings, and moves time only when play is
// called. Preferences are uninstalled in the destructor body, before the store they point to is
// destroyed.
class SimTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  SimTest() {
    Prefs::install(store.get());
    Screen::setSize(1280, 720);
    Input::reset();
    ad_sdk::SimConfig c;
    c.seed = 11;
    c.loadSecondsMin = 1.0;
    // Equal bounds make each load take exactly 1 s whatever the seed draws.
    c.loadSecondsMax = 1.0;
    sim().configure(c);
  }
  ~SimTest() override { Prefs::install(nullptr); }

  ad_sdk::AdSim& sim() { return rt.service<ad_sdk::AdSim>(); }
  void play(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so 0.5 s gives 30 steps even though kFrame is not
    // exact.
    int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) {
      rt.step(kFrame);
      Input::endFrame();
    }
  }
  void tap(const std::string& button) {
    ASSERT_TRUE(ui::EventSystem::get().click(button)) << "could not tap " << button;
  }

  std::unique_ptr<PrefsStore> store = PrefsStore::inMemory();
  Runtime rt;
};

}  // namespace adsim_test
