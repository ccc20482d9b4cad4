// The review service and its card.
#include "kits/device/review.h"

#include "engine/ui/overlay_build.h"
#include "engine/ui/ui.h"
#include "kits/device/later.h"
#include "kits/device/link_opener.h"

namespace device {

using namespace engine;
using ui::overlay::box;
using ui::overlay::label;
using ui::overlay::rootCanvas;

// Hands out numbered tickets and shows a single card whose two buttons both end in finish, which
// destroys the card and defers the caller's callback. The buttons are wired by method name, so the
// names registered here must match the strings given to AddListener in open.
GS_METHODS(ReviewCard, {"Rate", &ReviewCard::Rate}, {"NotNow", &ReviewCard::NotNow})

namespace {

// Nothing resets this handle when a card closes; current relies on it reading as null once the
// card is destroyed.
Handle<ReviewCard>& liveCard() {
  static Handle<ReviewCard> h;
  return h;
}

}  // namespace

ReviewService& ReviewService::get() { return Runtime::current().service<ReviewService>(); }

void ReviewService::RequestReviewFlow(std::function<void(std::optional<ReviewTicket>, std::string)> done) {
  ReviewService& self = get();
  std::string error;
  // A forced failure takes precedence over the page check and is used up by one request.
  if (self.failure_) {
    error = *self.failure_;
    self.failure_.reset();
  } else if (!LinkOpener::IsOpenable(self.page_)) {
    error = "No review page is set";
  }
  std::optional<ReviewTicket> ticket;
  // Only a request without an error uses up a number, so a failure between two successes leaves no
  // gap in the ids.
  if (error.empty()) ticket = ReviewTicket{self.nextTicket_++};
  Later::after(0.1, [ticket, error, done = std::move(done)] { done(ticket, error); });
}

void ReviewService::LaunchReviewFlow(ReviewTicket, std::function<void()> done) {
  // One card at a time: a second launch while one shows completes at once.
  if (ReviewCard::current()) {
    Later::after(0, std::move(done));
    return;
  }
  ++get().cardsShown_;
  ReviewCard::open(std::move(done));
}

ReviewCard* ReviewCard::current() { return liveCard().get(); }

void ReviewCard::open(std::function<void()> done) {
  GameObject* root = rootCanvas("ReviewCardCanvas", 28000);
  Transform& c =
      box("ReviewCard", root->transform(), {0.5f, 0.5f}, {620, 300}, {}, {0.97f, 0.97f, 0.95f, 1}, 24)->transform();
  Color ink{0.12f, 0.13f, 0.16f, 1};
  label("ReviewTitle", c, {0.5f, 1}, {560, 60}, {0, -46}, "Enjoying the game?", 36, ink, true);
  label("ReviewLine", c, {0.5f, 1}, {560, 50}, {0, -104}, "A rating on its page helps a lot.", 24, ink, false);
  auto* self = root->AddComponent<ReviewCard>();
  self->done_ = std::move(done);
  auto button = [&c](const char* name, Vec2 offset, Color face, const char* text) {
    return ui::overlay::button(name, c, {0.5f, 0}, {230, 70}, offset, face, text);
  };
  button("ReviewLaterButton", {-130, 50}, {0.45f, 0.47f, 0.52f, 1}, "NOT NOW")->onClick.AddListener(self, "NotNow");
  button("ReviewRateButton", {130, 50}, {0.95f, 0.6f, 0.1f, 1}, "RATE")->onClick.AddListener(self, "Rate");
  liveCard() = self;
}

void ReviewCard::Rate() {
  // finish has its own guard, but it comes after Open; without this one a second press would open
  // the page again.
  if (finished_) return;
  LinkOpener::Open(ReviewService::reviewPage());
  finish();
}

void ReviewCard::NotNow() { finish(); }

void ReviewCard::finish() {
  if (finished_) return;
  finished_ = true;
  Destroy(&gameObject());
  // The callback is moved out and deferred, so it runs outside the button's handler and cannot
  // fire twice.
  if (done_) Later::after(0, std::move(done_));
}

}  // namespace device
