// A fresh runtime with an in-memory store, a manual device clock from 9:00 on the 24th of
// December 2026, and the shipped time endpoint on a free local port that the run's time
// address points at. Suites derive from it and load their scenes.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/civil_time.h"
#include "engine/core/device_clock.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/store/prefs.h"
#include "engine/ui/ui.h"
#include "game/frontend/sound/sound_manager.h"
#include "kits/web/addresses.h"
#include "tools/time_endpoint/reply_format.h"
#include "tools/time_endpoint/time_endpoint.h"

namespace test_support {

class RuntimeWithEndpoint : public ::testing::Test {
 protected:
  RuntimeWithEndpoint() : scopedClock(device) {
    SoundManager::ResetForNewRun();
    engine::Prefs::install(store.get());
    engine::Screen::setSize(1280, 720);
    engine::Input::reset();
    EXPECT_TRUE(server.start("127.0.0.1", 0));
    web::SetAddress("time", server.url());
  }
  ~RuntimeWithEndpoint() override {
    web::ClearAddresses();
    engine::Prefs::install(nullptr);
  }

  // What the endpoint answers from now on.
  void endpointAt(const char* reply) {
    time_endpoint::Behaviour b = server.behaviour();
    b.fixedUtc = time_endpoint::ParseReplyInstant(reply);
    ASSERT_TRUE(b.fixedUtc) << reply;
    server.setBehaviour(b);
  }
  void endpointFails(time_endpoint::Failure f, int slowMs = 3000) {
    time_endpoint::Behaviour b = server.behaviour();
    b.failure = f;
    b.slowMs = slowMs;
    server.setBehaviour(b);
  }

  engine::ManualDeviceClock device{engine::MicrosFromCivil({2026, 12, 24, 9}), 3600};
  engine::ScopedDeviceClock scopedClock;
  std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::inMemory();
  time_endpoint::Server server;
  engine::Runtime rt;
};

}  // namespace test_support
