// The station's intro: a camera flying over the station for the length of the intro.
#pragma once

#include <vector>

#include "engine/core/engine.h"

namespace scenes::station {

class IntroFlyOver : public engine::Component {
  GS_COMPONENT(IntroFlyOver)
 public:
  // Where the camera passes, evenly spread over `seconds`, and what it keeps looking at.
  std::vector<engine::Vec3> waypoints;
  std::vector<engine::Vec3> lookAt;  // one per waypoint
  float seconds = 50;

  void OnEnable() override;
  void Update() override;

  // Position and look point at `t` seconds in.
  void poseAt(float t, engine::Vec3& position, engine::Vec3& target) const;

 private:
  float elapsed_ = 0;
  void apply();
};

}  // namespace scenes::station
