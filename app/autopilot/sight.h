// What the player has in front of them: the buttons on show that a tap would reach, the
// task and warning lines, the HUD's gauges, and the objects in play by tag.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"

namespace app::autopilot {

struct Gauges {
  int coins = 0;       // the coin counter's number
  int rp = 0;          // reputation on the HUD
  int level = 0;
  float petrol = 0;    // the tank gauge, 0..1
  float stock = 0;     // the shelf gauge, 0..1
  float trash = 0;     // the dirt gauge, 0..1
};

class Sight {
 public:
  explicit Sight(engine::Runtime& rt) : rt_(rt) {}

  // A button that is shown, interactable and on top where a finger would land.
  bool clickable(std::string_view button) const;
  std::vector<std::string> clickableButtons() const;
  // A HUD picture or line of that name is on screen (a waiting marker, a gauge).
  bool shown(std::string_view name) const;
  // The lines as read on screen: colour tags left out.
  std::string taskLine() const;
  std::string warningLine() const;
  Gauges gauges() const;
  // Objects in play with this tag, nearest to the player first.
  std::vector<engine::GameObject*> tagged(std::string_view tag) const;
  engine::GameObject* nearestTagged(std::string_view tag) const;
  // The live object of that name nearest to the player, active only.
  engine::GameObject* named(std::string_view name) const;
  std::string scene() const { return rt_.activeSceneName(); }
  engine::Vec3 playerAt() const;
  bool hasPlayer() const;

 private:
  engine::Runtime& rt_;
};

// "<color=yellow>TASK : </color>Go" -> "TASK : Go".
std::string withoutTags(std::string_view text);

}  // namespace app::autopilot
