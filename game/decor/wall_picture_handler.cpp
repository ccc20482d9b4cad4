// Wall pictures: the unlock keys restored at scene start, one video per picture.
#include "game/decor/wall_picture_handler.h"

#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "game/ads/monetization_manager_mediation.h"
#include "game/ads/reward_routes.h"
#include "game/core/pref_constaint.h"
#include "game/core/singleton.h"

using namespace engine;
namespace K = PrefConstaint;

// A saved flag per picture decides what is seen, and show turns it into either the picture or its
// button. SelectPic notes the picture and requests a video under this handler's route; the reward
// comes back by method name to rewaredvideoPicture, which saves the flag and updates the scene at
// once.
GS_METHODS(WallPictureHandler, {"rewaredvideoPicture", &WallPictureHandler::rewaredvideoPicture})

void WallPictureHandler::Awake() {
  instance_field::LastOneWins(instance, this);
  RewardRoutes::Bind(kRewardRoute, this, "rewaredvideoPicture");
}

void WallPictureHandler::Start() {
  for (int p = 0; p < static_cast<int>(Pictures.size()); ++p)
    show(p, Prefs::GetInt(K::Key(K::Picture_Unlock, p)) == 1);
}

// Each list is checked on its own, so a shorter list or an empty handle skips only its own half of
// the swap.
void WallPictureHandler::show(int p, bool unlocked) {
  const auto i = static_cast<size_t>(p);
  if (i < Pictures.size() && Pictures[i]) Pictures[i]->SetActive(unlocked);
  if (i < Buttons.size() && Buttons[i]) Buttons[i]->SetActive(!unlocked);
}

// The last picture pressed is the one a reward unlocks.
void WallPictureHandler::SelectPic(int p) {
  index = p;
  AdFacade().adId = kRewardRoute;
  AdFacade().ShowRewardedVideoMediation();
}

void WallPictureHandler::rewaredvideoPicture() {
  // The list may be empty or the noted number outside it; nothing is saved then.
  if (index < 0 || index >= static_cast<int>(Pictures.size())) {
    Log::Warning("A picture reward came for no picture.");
    return;
  }
  Prefs::SetInt(K::Key(K::Picture_Unlock, index), 1);
  show(index, true);
}
