// What the vending machines ask of the station around them: the HUD's warning line, the
// guide path and the success sound. The station binds each when it is built; an entry left
// empty does nothing, so the machines also run in a bare test scene.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/engine.h"

struct VendingLinks {
  // Writes the warning line and asks the HUD to clear it after its delay.
  std::function<void(std::string_view)> Warn;
  std::function<void(engine::GameObject* target)> ShowPath;
  std::function<void()> HidePath;
  std::function<void()> PlayLevelSuccess;

  static VendingLinks& get() {
    static VendingLinks links;
    return links;
  }
};
