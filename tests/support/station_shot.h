// What the station's screenshot tests share: finding an object by name, the open station's
// run options, the screen box around a world point, keeping a picture, and a fixture that
// starts a session, runs its window to the picture and reads it back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "app/core/session.h"
#include "app/windowed.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/frontend/sound/sound_manager.h"
#include "kits/touch_controls/first_person_controller.h"
#include "scenes/station/layout.h"
#include "tests/support/png_image.h"
#include "tests/support/screenshot_run.h"

namespace test_support {

// Inactive objects too, which GameObject::Find passes over.
inline engine::GameObject* object(const char* name) {
  for (engine::GameObject* go : engine::Runtime::current().objects())
    if (go->name() == name) return go;
  return nullptr;
}

// The screen box around a world point, `half` pixels each way.
inline engine::ui::Rect around(engine::Vec3 world, float half) {
  engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
  return {s.x - half, s.y - half, 2 * half, 2 * half};
}

// With GS_KEEP_SHOTS naming a folder, the picture is kept there as `name`.
inline void keepShot(const std::filesystem::path& shot, const std::string& name) {
  if (const char* keep = std::getenv("GS_KEEP_SHOTS"))
    std::filesystem::copy_file(shot, std::filesystem::path(keep) / name,
                               std::filesystem::copy_options::overwrite_existing);
}

// The station with its task chain done, rendered at `at` into <dir>/shot.png.
inline app::Options openStationShot(std::uint64_t seed, const std::filesystem::path& dir, double at,
                                    SavedInts ints = {}) {
  app::Options o = screenshotRun("DeserScene", seed, dir, at, ints);
  for (const char* key : kChainDone) presetInt(o, key, 1);
  return o;
}

// The player behind the counter, facing the computer.
inline void standBehindTheCounter() {
  using scenes::station::kCounterZoneCenter;
  engine::GameObject* player = object("Player");
  ASSERT_NE(player, nullptr);
  player->transform().setPosition({kCounterZoneCenter.x, 0.05f, kCounterZoneCenter.z});
  player->GetComponent<kits::FirstPersonController>()->lookAt(scenes::station::kComputerPos);
}

class StationShot : public ::testing::Test {
 protected:
  explicit StationShot(const std::string& tag) : scratch(tag) {}
  void SetUp() override {
    SoundManager::ResetForNewRun();  // a run before this one ended the last one's manager
  }

  // False, the failure recorded, when the session does not start.
  bool start(const app::Options& o) {
    auto started = app::Session::start(o);
    EXPECT_TRUE(started.session) << started.error;
    session = std::move(started.session);
    return session != nullptr;
  }
  // Runs the window to the screenshot and reads it back; false when no window can be opened here.
  bool shoot(const std::string& keepAs) {
    if (app::runWindowed(*session) != 0) return false;
    EXPECT_TRUE(png.load(dir / "shot.png"));
    keepShot(dir / "shot.png", keepAs);
    return true;
  }

  ScratchDir scratch;
  std::filesystem::path dir = scratch.path();
  Png png;
  std::unique_ptr<app::Session> session;  // its scene is read after the shot
};

}  // namespace test_support
