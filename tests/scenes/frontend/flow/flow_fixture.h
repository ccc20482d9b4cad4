// The game's real scenes, registered as the app registers them, stepped headless at 60
// frames a second on a 1280x720 screen with an in-memory store. Every scene change is
// noted with the game time it happened at.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/store/prefs.h"
#include "engine/ui/ui.h"
#include "game/core/singleton.h"
#include "game/frontend/sound/sound_manager.h"
#include "scenes/registry.h"
#include "tests/support/quiet_rewards.h"

namespace flowtest {

using namespace engine;

struct SceneChange {
  std::string scene;
  double at;  // seconds since the fixture started
};

class SceneFlowTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  SceneFlowTest() {
    SoundManager::ResetForNewRun();
    Prefs::install(store.get());
    Screen::setSize(1280, 720);
    Input::reset();
    Random::seed(7);
    scenes::registerScenes(rt);
    quiet = std::make_unique<test_support::QuietRewards>();
  }
  ~SceneFlowTest() override { Prefs::install(nullptr); }

  void start(const std::string& scene) {
    rt.loadSceneNow(scene);
    lastId_ = rt.activeSceneId();
  }
  // Steps frames for `seconds` of real time (a paused game stands still, the frames go
  // on), noting each scene that loaded.
  void play(double seconds) {
    double end = now() + seconds;
    while (now() < end - 1e-9) {
      rt.step(kFrame);
      Input::endFrame();
      if (rt.activeSceneId() != lastId_) {
        lastId_ = rt.activeSceneId();
        changes.push_back({rt.activeSceneName(), now()});
      }
    }
  }
  double now() const { return toSeconds(rt.clock().realNow); }
  // Plays until `scene` is loaded or `limit` seconds pass; the time it took.
  double playUntil(const std::string& scene, double limit) {
    double from = now();
    while (rt.activeSceneName() != scene && now() - from < limit) play(kFrame);
    return now() - from;
  }
  // Plays until `done` holds or `limit` seconds pass; whether it held.
  bool waitFor(const std::function<bool()>& done, double limit) {
    for (double t = 0; t < limit && !done(); t += kFrame) play(kFrame);
    return done();
  }
  // From the main menu with its coin offer up: CONTINUE, SETTINGS, MORE SETTINGS.
  void openMoreSettingsFromTheMenu() {
    tap("ShopContinueButton");
    play(0.6);
    tap("SettingsButton");
    play(0.1);
    tap("MoreSettingsButton");
    play(0.1);
  }
  // A player's tap on the named button, which must be on screen and on top.
  void tap(const std::string& button) {
    LogCapture log;
    bool hit = ui::EventSystem::get().click(button);
    std::string why = log.lines().empty() ? "" : log.lines().back().text;
    ASSERT_TRUE(hit) << "could not tap '" << button << "' in " << rt.activeSceneName() << ": " << why;
  }
  std::vector<std::string> sceneNames() const {
    std::vector<std::string> out;
    for (auto& c : changes) out.push_back(c.scene);
    return out;
  }

  std::unique_ptr<PrefsStore> store = PrefsStore::inMemory();
  std::unique_ptr<test_support::QuietRewards> quiet;
  Runtime rt;
  std::vector<SceneChange> changes;

 private:
  int lastId_ = 0;
};

}  // namespace flowtest
