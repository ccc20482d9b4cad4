// Stored ad settings.
#include "game/ads/ad_settings.h"

#include <cstdlib>

#include "engine/store/prefs.h"

namespace AdSettings {

// Keeps the switch inverted in the prefs: 1 is off, anything else on.
bool InterstitialsOn() { return engine::Prefs::GetInt(kInterstitialsOffKey) != 1; }

void SetInterstitialsOn(bool on) { engine::Prefs::SetInt(kInterstitialsOffKey, on ? 0 : 1); }

std::string MediationSdkKey() {
  const char* key = std::getenv("GS_MEDIATION_SDK_KEY");
  // An unset variable gives null, which std::string cannot take.
  return key ? key : "";
}

}  // namespace AdSettings
