// The consent service and its form.
#include "kits/ad_sdk/consent.h"

#include "engine/store/prefs.h"
#include "kits/ad_sdk/ad_sim.h"
#include "kits/ad_sdk/ui_build.h"

namespace ad_sdk::consent {

using namespace engine;
namespace b = ui_build;

// Runs the consent exchange: the update step decides from the stored answer whether a form is
// needed, the form is put up if so, and the pressed button stores the answer. ConsentInformation
// holds the status, the failures on demand and the callback waiting on the form, while the answer
// itself is kept in Prefs. Every callback goes through the simulator's timers, so none runs inside
// the call that asked. An update has to succeed before the form is asked for, or the form answers
// with an error.
GS_METHODS(ConsentPanel, {"Allow", &ConsentPanel::Allow}, {"Refuse", &ConsentPanel::Refuse})

namespace {
Handle<ConsentPanel>& livePanel() {
  static Handle<ConsentPanel> h;
  return h;
}
// Counts on a missing key reading as 0, which is NotAsked; Reset deletes the key for that reason.
Answer stored() { return static_cast<Answer>(Prefs::GetInt(kAnswerKey)); }
}  // namespace

ConsentInformation& ConsentInformation::get() { return Runtime::current().service<ConsentInformation>(); }

void ConsentInformation::Update(const RequestParameters&, Done done) {
  ConsentInformation& self = get();
  // The failure is taken now, not when the timer fires, so it belongs to this request alone. The
  // reset is needed because a moved-from optional still holds a value.
  std::optional<std::string> failure = std::move(self.updateFailure_);
  self.updateFailure_.reset();
  if (!AdSim::get().on()) failure = "Ads are switched off";
  AdSim::get().after(0.1, [&self, failure, done = std::move(done)] {
    if (failure) {
      done(FormError{*failure});
      return;
    }
    // Obtained means answered, not agreed: a stored refusal gives it too.
    self.status_ = stored() == NotAsked ? Status::Required : Status::Obtained;
    done(std::nullopt);
  });
}

// Both tests matter. The status is also Obtained after a refusal, and an Allowed stored by an
// earlier run does not count until an update has succeeded in this one.
bool ConsentInformation::CanRequestAds() { return get().status_ == Status::Obtained && stored() == Allowed; }

void ConsentInformation::Reset() {
  Prefs::DeleteKey(kAnswerKey);
  get().status_ = Status::Unknown;
}

void ConsentForm::LoadAndShowConsentFormIfRequired(Done done) {
  ConsentInformation& info = ConsentInformation::get();
  AdSim& sim = AdSim::get();
  // A failure on demand comes before any look at the status and is used up by this one call.
  if (info.formFailure_) {
    std::string why = *info.formFailure_;
    info.formFailure_.reset();
    sim.after(0, [why, done = std::move(done)] { done(FormError{why}); });
    return;
  }
  if (info.status_ == Status::Unknown) {
    sim.after(0, [done = std::move(done)] { done(FormError{"Consent information was not updated first"}); });
    return;
  }
  // Only Obtained is left here: the player has answered before, so the caller goes on without a
  // form and without an error.
  if (info.status_ != Status::Required) {
    sim.after(0, [done = std::move(done)] { done(std::nullopt); });
    return;
  }
  // Kept until a button is pressed; answer() takes it from here and calls it.
  info.pendingForm_ = std::move(done);
  sim.after(0.2, [] { ConsentPanel::open(); });
}

ConsentPanel* ConsentPanel::current() { return livePanel().get(); }

void ConsentPanel::open() {
  // A second form would also save the time scale of 0 set by the first as the pace to go back to.
  if (current()) return;
  GameObject* root = b::rootCanvas("ConsentForm", b::kConsentOrder);
  Transform& r = root->transform();
  b::fill("ConsentShade", r, {0, 0, 0, 0.7f});
  Transform& card = b::box("ConsentCard", r, {0.5f, 0.5f}, {860, 470}, {}, {0.96f, 0.96f, 0.94f, 1}, 24)->transform();
  Color ink{0.12f, 0.13f, 0.16f, 1};
  b::label("ConsentTitle", card, {0.5f, 1}, {780, 70}, {0, -50}, "Your choice about ads", 40, ink);
  auto* body = b::label("ConsentText", card, {0.5f, 0.5f}, {760, 190}, {0, 30},
                        "This game is free and shows ads. With your permission we load ads on this "
                        "computer; without it the game shows none, and offers that pay for watching "
                        "an ad are not available. You can play either way.",
                        24, ink, false);
  body->wrap = true;
  auto* self = root->AddComponent<ConsentPanel>();
  // The buttons find their methods by name, so these strings must match the names in GS_METHODS
  // above.
  b::button("ConsentRefuseButton", card, {0.5f, 0}, {300, 80}, {-170, 60}, {0.45f, 0.47f, 0.52f, 1}, "NO ADS", 28)
      ->onClick.AddListener(self, "Refuse");
  b::button("ConsentAllowButton", card, {0.5f, 0}, {300, 80}, {170, 60}, {0.16f, 0.6f, 0.3f, 1}, "ALLOW ADS", 28)
      ->onClick.AddListener(self, "Allow");
  livePanel() = self;
  // The game waits under the form, as it does under an advert.
  self->oldTimeScale_ = Time::timeScale();
  Time::setTimeScale(0);
}

void ConsentPanel::Allow() { answer(Allowed); }
void ConsentPanel::Refuse() { answer(Refused); }

void ConsentPanel::answer(Answer a) {
  // Only the first press counts; a later one could overwrite the stored answer and set the time
  // scale again.
  if (answered_) return;
  answered_ = true;
  Prefs::SetInt(kAnswerKey, a);
  Time::setTimeScale(oldTimeScale_);
  ConsentInformation& info = ConsentInformation::get();
  info.status_ = Status::Obtained;
  Destroy(&gameObject());
  // Moved out and then set to null, since a moved-from function has no certain state and the next
  // form must not find this callback.
  Done done = std::move(info.pendingForm_);
  info.pendingForm_ = nullptr;
  if (done) AdSim::get().after(0, [done] { done(std::nullopt); });
}

}  // namespace ad_sdk::consent
