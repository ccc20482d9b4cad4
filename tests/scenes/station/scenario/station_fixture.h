// The real station scene, headless, on a fresh in-memory store with chosen keys preset,
// stepped at 60 frames a second; helpers find its objects by name and press its buttons.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/nav/nav_mesh_world.h"
#include "engine/store/prefs.h"
#include "engine/ui/ui.h"
#include "game/ads/ads_manager.h"
#include "game/ads/monetization_manager_mediation.h"
#include "game/core/station/game_play_handler.h"
#include "tests/support/hook_recorder.h"
#include "game/frontend/sound/sound_manager.h"
#include "game/fuel/car_spawn_handler.h"
#include "game/fuel/path_handler.h"
#include "game/shop/customer_spawn_handler.h"
#include "kits/touch_controls/first_person_controller.h"
#include "scenes/station/layout.h"
#include "scenes/station/station_scene.h"

namespace station_test {

using namespace engine;

using Presets = std::initializer_list<std::pair<const char*, int>>;

inline constexpr float kFrame = 1.0f / 60;

class StationTest : public ::testing::Test {
 protected:
  StationTest() {
    SoundManager::ResetForNewRun();
    Screen::setSize(1280, 720);
    Input::reset();
    Prefs::install(store.get());
    HookRecord::Listen();
    rt.registerScene(scenes::station::kSceneName, scenes::station::buildStationScene);
    rt.registerScene("Empty", [] {});
  }
  ~StationTest() override {
    // The station ends while its store is still installed: leaving zones writes progress.
    rt.loadSceneNow("Empty");
    Input::reset();
    Prefs::install(nullptr);
  }

  // Presets the keys, loads the station and runs its first frame (scene start). The
  // controller's start hooks are recorded in place of the features that bound them when
  // they were created, unless the test plays those features (`recordStartHooks` false).
  void load(Presets presets = {}) {
    for (auto& [key, value] : presets) Prefs::SetInt(key, value);
    ASSERT_TRUE(rt.loadSceneNow(scenes::station::kSceneName));
    if (recordStartHooks) HookRecord::Listen();
    rt.step(kFrame);
  }
  void run(double seconds) { rt.runFor(seconds, kFrame); }
  // Runs until `done` holds, at most `seconds`; whether it came true.
  template <class F>
  bool runUntil(F done, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      rt.step(kFrame);
    }
    return done();
  }

  // Any object by name, shown or hidden.
  GameObject* find(const std::string& name) const {
    for (GameObject* go : rt.objects())
      if (go->name() == name) return go;
    ADD_FAILURE() << "the station has no object named " << name;
    return nullptr;
  }
  bool shown(const std::string& name) const {
    GameObject* go = find(name);
    return go && go->activeInHierarchy();
  }
  GamePlayHandler& handler() const { return *GamePlayHandler::instance; }
  std::string taskLine() const { return handler().TaskText->text; }
  // The computer's order button i as the task chain sees it.
  bool clickable(int i) const {
    return handler().ComputerPannelButtons.at(static_cast<size_t>(i))->GetComponent<ui::Button>()->interactable;
  }
  GameObject* highlight(int i) const {
    return &handler().ComputerPannelButtons.at(static_cast<size_t>(i))->transform().GetChild(0)->gameObject();
  }
  float poleAngleTo(float xDegrees) const {
    return Angle(handler().PoleHandle->transform().rotation(), Quat::Euler(xDegrees, 0, 0));
  }
  // Presses a HUD button the way a player's tap does, through the UI's pointer.
  bool press(const std::string& name) {
    bool hit = ui::EventSystem::get().click(name);
    rt.step(kFrame);
    return hit;
  }
  // Where the guide path leads now: its target's name, or empty while it is hidden.
  std::string guideTarget() const {
    PathHandler* p = PathHandler::Instnace.get();
    return p && p->ShowHelpPath && p->EndPos ? p->EndPos->gameObject().name() : "";
  }
  // Walks the player along the walkable ground to the point nearest `goal`, as a person
  // following the guide line does: stick forward, turning at each corner of the mesh's
  // path. False when the goal is off the ground joined to the player, or the walk stalls.
  bool walkOnGround(Vec3 goal) {
    GameObject* p = find("Player");
    auto* walker = p ? p->GetComponent<kits::FirstPersonController>() : nullptr;
    NavPath path;
    if (!walker || !NavMesh::CalculatePath(p->transform().position(), goal, path) ||
        path.status != NavPathStatus::Complete)
      return false;
    for (size_t i = 1; i < path.corners.size(); ++i) {
      const Vec3 corner = path.corners[i];
      const bool last = i + 1 == path.corners.size();
      for (double t = 0;; t += kFrame) {
        const Vec3 at = p->transform().position();
        const float left = Vec2(corner.x - at.x, corner.z - at.z).length();
        if (left < (last ? 0.2f : 0.35f)) break;
        if (t > 30) {
          walker->setMoveInput({});
          return false;
        }
        walker->lookAt({corner.x, at.y + scenes::station::kPlayerEyeHeight, corner.z});
        walker->setMoveInput({0, left < 1 ? 0.3f : 1.0f});
        rt.step(kFrame);
      }
    }
    walker->setMoveInput({});
    rt.step(kFrame);
    return true;
  }
  // Walks up to `distance` metres short of `target` on the way from where the player is.
  bool walkUpTo(Vec3 target, float distance) {
    const Vec3 at = find("Player")->transform().position();
    Vec2 back{at.x - target.x, at.z - target.z};
    const float len = back.length();
    if (len > distance) back = back * (distance / len);
    return walkOnGround({target.x + back.x, at.y, target.z + back.y});
  }

  // Spawn loops the car spawner was started with.
  int carSpawnerLoops() const { return CarSpawnHandler::instance ? CarSpawnHandler::instance->loopsStarted() : 0; }
  // Times the customer spawner was started by the station.
  int customerSpawnerStarts() const {
    return CustomerSpawnHandler::instance ? CustomerSpawnHandler::instance->starts() : 0;
  }
  audio::AudioSystem& audio() { return rt.service<audio::AudioSystem>(); }
  MonetizationManagerMediation& ads() { return AdFacade(); }

  bool recordStartHooks = true;
  std::unique_ptr<PrefsStore> store = PrefsStore::inMemory();
  Runtime rt;
};

}  // namespace station_test
