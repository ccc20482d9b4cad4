// The full-screen advert overlay.
#include "kits/ad_sdk/full_screen_ad.h"

#include <cmath>

#include "kits/ad_sdk/ui_build.h"

namespace ad_sdk {

using namespace engine;
namespace b = ui_build;

// Shows one advert at a time over the game and runs its countdown. Presenting builds the overlay,
// stops the game's time and reports the opening; each frame then takes unscaled time off the
// countdown, and a paying advert reports its reward once at the end. Closing brings the old time
// scale back and reports the close. A static handle to the live component is what turns a second
// advert away. The callbacks run directly inside these steps, so an owner that wants them between
// frames has to queue them itself.
GS_METHODS(FullScreenAd, {"Close", &FullScreenAd::Close})

namespace {
Handle<FullScreenAd>& live() {
  static Handle<FullScreenAd> h;
  return h;
}
}  // namespace

FullScreenAd* FullScreenAd::current() { return live().get(); }

bool FullScreenAd::present(Presentation p) {
  if (current()) return false;
  GameObject* root = b::rootCanvas("AdOverlay", b::kFullScreenOrder);
  Transform& r = root->transform();
  // Takes every press: nothing behind an advert can be pressed.
  b::fill("AdShade", r, {0.02f, 0.03f, 0.05f, 0.94f});
  Color c = p.advert.colour;
  Transform& card = b::box("AdCard", r, {0.5f, 0.5f}, {980, 520}, {0, -10}, c, 28)->transform();
  b::box("AdBadge", card, {0, 1}, {70, 36}, {50, -30}, {1, 0.82f, 0.2f, 1}, 8);
  b::label("AdBadgeText", card, {0, 1}, {70, 36}, {50, -30}, "AD", 22, {0.1f, 0.1f, 0.1f, 1});
  b::label("AdTitle", card, {0.5f, 0.5f}, {900, 110}, {0, 80}, p.advert.title, 64);
  b::label("AdLine", card, {0.5f, 0.5f}, {900, 60}, {0, -10}, p.advert.line, 30, {1, 1, 1, 0.92f}, false);
  b::label("AdFrom", card, {0.5f, 0}, {900, 40}, {0, 40}, "An offer from this game", 20, {1, 1, 1, 0.7f}, false);
  auto* self = root->AddComponent<FullScreenAd>();
  self->countdown_ = b::label("AdCountdown", r, {0.5f, 1}, {700, 50}, {0, -34}, "", 30, {1, 0.85f, 0.3f, 1});
  ui::Text* closeLabel = nullptr;
  ui::Button* close =
      b::button("AdCloseButton", r, {1, 1}, {170, 60}, {-100, -40}, {0.85f, 0.2f, 0.18f, 1}, "CLOSE", 26, &closeLabel);
  close->onClick.AddListener(self, "Close");
  // The way back out, as on every other screen: a gamepad's B closes (or skips) the advert.
  close->cancel = true;
  self->closeLabel_ = closeLabel;
  // The labels above had to read p before this move; from here on only p_ holds the advert and its
  // callbacks.
  self->p_ = std::move(p);
  self->left_ = self->p_.countdownSeconds;
  // Saved before the 0 is set, as this is the pace that Close and OnDestroy put back.
  self->oldTimeScale_ = Time::timeScale();
  Time::setTimeScale(0);
  live() = self;
  // Fills in the countdown and the SKIP label now, so the overlay does not start with an empty
  // text.
  self->refresh();
  if (self->p_.opened) self->p_.opened();
  return true;
}

void FullScreenAd::refresh() {
  // Rounds up, so 2.1 s left reads as 3. The 1e-9 keeps a rounding error just above 2 from reading
  // as 3 as well.
  int shown = static_cast<int>(std::ceil(left_ - 1e-9));
  std::string text;
  if (p_.pays) {
    text = earned_ ? "Reward granted: close the ad to go on" : "Reward in " + std::to_string(shown) + " s";
    if (closeLabel_) closeLabel_->text = earned_ ? "CLOSE" : "SKIP";
  } else if (shown > 0) {
    text = "Ad ends in " + std::to_string(shown) + " s";
  }
  if (countdown_) countdown_->text = text;
}

void FullScreenAd::Update() {
  // Unscaled time is needed below because the advert itself has set the time scale to 0. Once the
  // countdown is at 0 or the advert is closed, nothing more is counted or earned.
  if (closed_ || left_ <= 0) return;
  left_ -= Time::unscaledDeltaTime();
  // Uses the same tolerance as refresh(), so a tiny remainder does not leave "Reward in 0 s" up
  // for another frame.
  if (left_ <= 1e-9) {
    left_ = 0;
    if (p_.pays && !earned_) {
      // Set before the callback, so earned() is already true for code that the callback runs.
      earned_ = true;
      if (p_.earned) p_.earned();
    }
  }
  refresh();
}

void FullScreenAd::Close() {
  if (closed_) return;
  // Set first: a second press then does nothing, and OnDestroy knows the time scale is already
  // back and does not write it over a newer one.
  closed_ = true;
  Time::setTimeScale(oldTimeScale_);
  Destroy(&gameObject());
  if (p_.closed) p_.closed();
}

void FullScreenAd::OnDestroy() {
  // Torn down without its button (the run ends): the game's pace comes back all the same.
  if (!closed_ && Runtime::exists()) Time::setTimeScale(oldTimeScale_);
}

}  // namespace ad_sdk
