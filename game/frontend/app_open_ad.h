// The app-open ad request of the splash. The ad belongs to the second ad network alone.
#pragma once

namespace AppOpenAd {
// Shows the loaded app-open ad, or logs that none is ready.
void Show();
}  // namespace AppOpenAd
