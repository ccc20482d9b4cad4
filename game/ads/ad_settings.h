// The ad settings a desktop player and the build control: the interstitial switch of the
// main menu's settings (stored; off stops interstitials and the station's countdown, while
// rewarded offers stay), and the mediation SDK's key, which is never built in.
#pragma once

#include <string>
#include <string_view>

namespace AdSettings {

// Saved 1 when the player switched interstitials off; missing means on.
inline constexpr std::string_view kInterstitialsOffKey = "InterstitialAdsOff";

bool InterstitialsOn();
void SetInterstitialsOn(bool on);

// From the environment (GS_MEDIATION_SDK_KEY) of the build that ships one; the simulated
// network needs none.
std::string MediationSdkKey();

}  // namespace AdSettings
