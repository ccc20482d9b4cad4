// The offer of a rewarded video over the HUD when something runs short: a title, the
// question, and WATCH and NO THANKS buttons that call the target's WatchAd and NoThanks.
#pragma once

#include <string>

#include "engine/core/engine.h"

namespace scenes::station {

struct RewardOffer {
  std::string prefix;  // of every widget's name: "<prefix>RewardVideoPannel", "<prefix>WatchAdBtn", ...
  const char* title;
  const char* question;
  engine::Color back;
  engine::Color watch;
  engine::Color decline;
};

// Built hidden; the panel is returned for the target to show.
engine::GameObject* rewardOffer(engine::Transform& hud, const RewardOffer& offer, engine::Component& target);

}  // namespace scenes::station
