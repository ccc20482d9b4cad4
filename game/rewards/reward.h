// One day of the daily reward calendar's cycle.
#pragma once

#include <string>

#include "engine/ui/sprite.h"

struct Reward {
  std::string unit;        // what is given, shown beside or instead of the amount
  std::string PrefString;  // a label for the diagnostic log only
  int reward = 0;          // coins
  engine::ui::SpriteRef sprite;
};
