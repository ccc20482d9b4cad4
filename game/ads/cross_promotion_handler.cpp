// The cross-promotion rotation and its link.
#include "game/ads/cross_promotion_handler.h"

#include "game/ads/monetization_manager_mediation.h"
#include "kits/device/link_opener.h"

// Runs one coroutine that steps through CrossPromoData, copying the shown game's icon and store
// links into the fields that the button's CrossPromo reads.
GS_METHODS(CrossPromotionHandler, {"CrossPromo", &CrossPromotionHandler::CrossPromo})

void CrossPromotionHandler::OnEnable() {
  // An empty list would make the rotation read out of range.
  if (CrossPromoData.empty()) return;
  StartCoroutine(WaitToChangeData());
}

// Stopped while disabled, so that enabling again never runs two rotations at once.
void CrossPromotionHandler::OnDisable() { StopAllCoroutines(); }

engine::Routine CrossPromotionHandler::WaitToChangeData() {
  for (;;) {
    // index survives a disable, so the rotation resumes at the same game; a value outside the list
    // restarts at 0.
    if (index < 0 || index >= static_cast<int>(CrossPromoData.size())) index = 0;
    const CrossPromotionData& shown = CrossPromoData[static_cast<size_t>(index)];
    if (iconImage) iconImage->overrideSprite = shown.icon;
    Android = shown.androidStore;
    IOS = shown.iosStore;
    Amazon = shown.amazonStore;
    co_await engine::wait(kSecondsPerGame);
    if (++index >= static_cast<int>(CrossPromoData.size())) index = 0;
  }
}

void CrossPromotionHandler::CrossPromo() {
  bool alternativeStore = MonetizationManagerMediation::instance && MonetizationManagerMediation::instance->isAmazon;
  device::LinkOpener::Open(alternativeStore ? Amazon : Android);
}
