// The game's house adverts.
#include "game/ads/house_adverts.h"

#include "kits/ad_sdk/ad_sim.h"

namespace HouseAdverts {

// Passes the ad simulator a fixed list of adverts, handed over whole in one call; the mediation
// facade does this at the end of Awake, once it has become the instance.
void Install() {
  ad_sdk::AdSim::get().setHouseAdverts({
      {"NIGHT SHIFT", "Run the station after dark: unlock the night mode", {0.16f, 0.2f, 0.45f, 1}},
      {"CAR WASH", "Wash dirty cars with the water gun for coins and reputation", {0.1f, 0.5f, 0.7f, 1}},
      {"VENDING MACHINES", "Machines that earn coins while you serve the pump", {0.55f, 0.25f, 0.6f, 1}},
      {"PAINT PACKS", "Paint the shop walls in new colours", {0.75f, 0.35f, 0.15f, 1}},
      {"DAILY REWARDS", "Come back every day for a bigger prize", {0.2f, 0.55f, 0.3f, 1}},
  });
}

}  // namespace HouseAdverts
