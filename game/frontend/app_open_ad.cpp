// The splash's app-open request goes to the second ad network, which alone has them.
#include "game/frontend/app_open_ad.h"

#include "engine/core/log.h"
#include "game/ads/monetiation_manager_network.h"

namespace AppOpenAd {
void Show() {
  if (MonetiationManagerNetwork* net = AdNetwork()) {
    net->ShowAppOpenAd();
    return;
  }
  engine::Log::Error("App open ad is not ready yet.");
}
}  // namespace AppOpenAd
