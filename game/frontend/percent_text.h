// The percentage label of the front end's fixed-time bars: the whole part and "%".
#pragma once

#include <cmath>
#include <string>

inline std::string PercentText(float percentage) {
  return std::to_string(static_cast<long long>(std::floor(percentage))) + "%";
}
