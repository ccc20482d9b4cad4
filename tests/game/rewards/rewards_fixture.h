// A fresh runtime with an in-memory store, a manual device clock, and the shipped time
// endpoint on a free local port that the run's time address points at.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/civil_time.h"
#include "engine/core/device_clock.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/store/prefs.h"
#include "engine/ui/ui.h"
#include "game/frontend/sound/sound_manager.h"
#include "kits/web/addresses.h"
#include "tests/support/real_time_wait.h"
#include "tools/time_endpoint/reply_format.h"
#include "tools/time_endpoint/time_endpoint.h"

namespace rewardstest {

using namespace engine;

inline Micros at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return MicrosFromCivil({y, mo, d, h, mi, s});
}

class RewardsTest : public ::testing::Test {
 protected:
  RewardsTest() : scopedClock(device) {
    SoundManager::ResetForNewRun();
    Prefs::install(store.get());
    Screen::setSize(1280, 720);
    Input::reset();
    EXPECT_TRUE(server.start("127.0.0.1", 0));
    web::SetAddress("time", server.url());
    rt.registerScene("Fixture", [] {});
    rt.loadSceneNow("Fixture");
  }
  ~RewardsTest() override {
    web::ClearAddresses();
    Prefs::install(nullptr);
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
  template <class Done>
  bool stepUntil(Done done, double limitSeconds = 20) {
    return testsupport::StepUntil(rt, done, limitSeconds);
  }

  ui::Canvas* canvas() {
    if (!canvas_) canvas_ = GameObject::Create("Canvas")->AddComponent<ui::Canvas>();
    return canvas_.get();
  }
  GameObject* widget(const std::string& name, Transform* parent = nullptr) {
    auto* go = GameObject::Create(name);
    go->transform().SetParent(parent ? parent : &canvas()->transform(), false);
    go->AddComponent<ui::RectTransform>();
    return go;
  }
  ui::Text* text(const std::string& name, Transform* parent = nullptr) {
    return widget(name, parent)->AddComponent<ui::Text>();
  }
  ui::Image* image(const std::string& name, Transform* parent = nullptr) {
    return widget(name, parent)->AddComponent<ui::Image>();
  }
  ui::Button* button(const std::string& name, Transform* parent = nullptr) {
    GameObject* go = widget(name, parent);
    go->AddComponent<ui::Image>();
    return go->AddComponent<ui::Button>();
  }

  ManualDeviceClock device{at(2026, 12, 24, 9), 3600};
  ScopedDeviceClock scopedClock;
  std::unique_ptr<PrefsStore> store = PrefsStore::inMemory();
  time_endpoint::Server server;
  Runtime rt;

 private:
  Handle<ui::Canvas> canvas_;
};

}  // namespace rewardstest
