/*
 * Builds one centred panel on the HUD, with a backing, two texts and two buttons whose presses go
 * to the target by handler name, and leaves it inactive until the caller shows it.
 */
#include "scenes/station/reward_offer.h"

#include "scenes/common/widgets.h"

namespace scenes::station {

using namespace engine;

GameObject* rewardOffer(Transform& hud, const RewardOffer& offer, Component& target) {
  // A different prefix for each offer keeps their widget names apart on the same HUD.
  const std::string& p = offer.prefix;
  GameObject* panel = widget(p + "RewardVideoPannel", hud, {{0.5f, 0.5f}, {560, 250}, {0, -40}});
  Transform& o = panel->transform();
  image(p + "RewardBack", o, {{0.5f, 0.5f}, {560, 250}}, offer.back, "white");
  text(p + "RewardTitle", o, {{0.5f, 1}, {540, 44}, {0, -14}}, offer.title, {.fontSize = 30, .bold = true});
  text(p + "RewardText", o, {{0.5f, 0.5f}, {520, 60}, {0, 20}}, offer.question, {.fontSize = 22});
  button(p + "WatchAdBtn", o, {{0.5f, 0}, {220, 64}, {-120, 24}}, offer.watch, "WATCH", &target, "WatchAd");
  button(p + "NoThanksBtn", o, {{0.5f, 0}, {220, 64}, {120, 24}}, offer.decline, "NO THANKS", &target, "NoThanks");
  panel->SetActive(false);
  return panel;
}

}  // namespace scenes::station
