// The colour-vision mode: signals that would be told apart by red against green use blue
// against orange instead, and change shape as well. Saved under "ColourVision".
#pragma once

#include "engine/core/math.h"

class ColourVision {
 public:
  static constexpr const char* kKey = "ColourVision";
  static bool On();
  static void Set(bool on);

  static constexpr engine::Color kYes{0.15f, 0.55f, 1.0f, 1};   // instead of green
  static constexpr engine::Color kNo{1.0f, 0.6f, 0.05f, 1};     // instead of red
};
