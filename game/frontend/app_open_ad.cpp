// Until the second ad network is in the build there is never an app-open ad loaded.
#include "game/frontend/app_open_ad.h"

#include "engine/core/log.h"

namespace AppOpenAd {
void Show() { engine::Log::Info("App open ad is not ready: the second ad network is not in this build yet"); }
}  // namespace AppOpenAd
