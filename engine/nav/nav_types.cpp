// Path helpers.
#include "engine/nav/nav_types.h"

namespace engine {

// Fewer than two corners give 0, because no segment is summed.
float NavPath::length() const {
  float sum = 0;
  for (size_t i = 1; i < corners.size(); ++i) sum += Distance(corners[i - 1], corners[i]);
  return sum;
}

}  // namespace engine
