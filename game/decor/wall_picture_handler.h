// Wall pictures: each hidden until one rewarded video unlocks it, then hung for good.
#pragma once

#include <vector>

#include "engine/core/engine.h"

class WallPictureHandler : public engine::Component {
  GS_COMPONENT(WallPictureHandler)
 public:
  static inline engine::Handle<WallPictureHandler> instance;
  static constexpr int kRewardRoute = 3;

  std::vector<engine::Handle<engine::GameObject>> Pictures;
  std::vector<engine::Handle<engine::GameObject>> Buttons;  // same indexes
  int index = 0;

  void Awake() override;
  void Start() override;

  void SelectPic(int p);
  void rewaredvideoPicture();

 private:
  void show(int p, bool unlocked);
};
