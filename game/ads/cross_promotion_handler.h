// The cross-promotion icon: cycles through the maker's other games every 3.5 s while it is
// enabled, and its button opens the store page of the game shown.
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"

struct CrossPromotionData {
  std::string gameName;
  engine::ui::SpriteRef icon;
  std::string amazonStore, androidStore, iosStore;
};

class CrossPromotionHandler : public engine::Component {
  GS_COMPONENT(CrossPromotionHandler)
 public:
  static constexpr float kSecondsPerGame = 3.5f;

  std::vector<CrossPromotionData> CrossPromoData;
  engine::Handle<engine::ui::Image> iconImage;
  std::string Amazon, Android, IOS;
  int index = 0;

  void OnEnable() override;
  void OnDisable() override;
  void CrossPromo();

 private:
  engine::Routine WaitToChangeData();
};
