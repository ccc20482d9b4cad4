// The start of a headless session test: a new run's sound manager, the reference screen
// and no input held over from the test before; and the options of a headless run of `scene`.
#pragma once

#include <string>
#include <utility>

#include "app/core/options.h"
#include "engine/input/input.h"
#include "game/frontend/sound/sound_manager.h"

namespace test_support {

inline app::Options freshHeadlessRun(std::string scene) {
  SoundManager::ResetForNewRun();
  engine::Screen::setSize(1280, 720);
  engine::Input::reset();
  app::Options o;
  o.headless = true;
  o.scene = std::move(scene);
  return o;
}

}  // namespace test_support
