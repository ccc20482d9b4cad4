// The simulated mediation SDK.
#include "kits/ad_sdk/mediation_sdk.h"

#include "engine/core/log.h"
#include "kits/ad_sdk/full_screen_ad.h"

namespace ad_sdk {

// Keeps one slot per format and ad unit, which goes from empty through loading to ready and is
// emptied again when its advert is shown. A load asks the simulator and the answer fills the slot;
// a show takes the advert out, hands it to the overlay and turns the overlay's callbacks into
// events. Banners are kept in a map of their own and load by themselves once the SDK is
// initialised. Events are raised from the simulator's timers, so no subscriber runs inside the
// caller's own load or show.
MediationSdk::MediationSdk(engine::Runtime& rt) : rt_(rt) {}

MediationSdk& MediationSdk::get() { return engine::Runtime::current().service<MediationSdk>(); }

// Any format other than the two rewarded ones gets the interstitial events.
MediationSdk::FullScreenEvents& MediationSdk::events(Format f) {
  switch (f) {
    case Format::Rewarded: return rewarded;
    case Format::RewardedInterstitial: return rewardedInterstitial;
    default: return interstitial;
  }
}

void MediationSdk::InitializeSdk() {
  // Calls during or after the start do nothing, so onSdkInitialized is raised at most once.
  if (initialized_ || initializing_) return;
  initializing_ = true;
  AdSim& sim = rt_.service<AdSim>();
  sim.after(sim.config().initSeconds, [this] {
    // The flags change before the event, so a subscriber can load adverts or create banners
    // straight from its handler.
    initialized_ = true;
    initializing_ = false;
    onSdkInitialized.raise();
    // Starts the banners created before this moment. Ones that a subscriber has just created are
    // loading already and are skipped inside loadBanner, which adds no entry here and so leaves
    // the map unchanged under the loop.
    for (auto& [unit, b] : banners_) loadBanner(unit);
  });
}

void MediationSdk::Load(Format f, const std::string& unit) {
  AdSim& sim = rt_.service<AdSim>();
  if (!initialized_) {
    sim.after(0, [this, f, unit] { events(f).onLoadFailed.raise(unit, {"SDK_NOT_INITIALIZED", "The SDK is not initialised"}); });
    return;
  }
  Slot& s = slots_[{static_cast<int>(f), unit}];
  if (s.state != State::Empty) return;
  s.state = State::Loading;
  sim.load(Sdk::Mediation, f, [this, f, unit](const AdSim::LoadOutcome& out) {
    Slot& slot = slots_[{static_cast<int>(f), unit}];
    if (!out.filled) {
      // Emptied before the event, so a handler can call Load again at once; with the slot still
      // Loading that call would be ignored.
      slot.state = State::Empty;
      events(f).onLoadFailed.raise(unit, {out.failure.code, out.failure.message});
      return;
    }
    // The slot is complete before the event, so a handler may show the advert right away.
    slot.state = State::Ready;
    slot.serial = out.serial;
    slot.info = {unit, out.advertiser, 0.002};
    events(f).onLoaded.raise(unit, slot.info);
  });
}

bool MediationSdk::IsReady(Format f, const std::string& unit) const {
  auto it = slots_.find({static_cast<int>(f), unit});
  return it != slots_.end() && it->second.state == State::Ready;
}

void MediationSdk::Show(Format f, const std::string& unit) {
  AdSim& sim = rt_.service<AdSim>();
  Slot& s = slots_[{static_cast<int>(f), unit}];
  // A copy, because the slot can be filled by a newer load before the events of this show are
  // raised.
  AdInfo info = s.info;
  auto failDisplay = [this, &sim, f, unit, info](ErrorInfo e) {
    sim.after(0, [this, f, unit, info, e] { events(f).onDisplayFailed.raise(unit, e, info); });
  };
  if (s.state != State::Ready) {
    failDisplay({"AD_NOT_READY", "No ad is ready for this unit"});
    return;
  }
  // Emptied before the outcome is known: a show that fails below still uses the advert up, and the
  // next load can start while this one plays.
  s.state = State::Empty;  // an advert is shown once
  if (auto failure = sim.takeShowFailure(Sdk::Mediation, f)) {
    failDisplay({failure->code, failure->message});
    return;
  }
  // The two rewarded formats both pay, and so run for rewardedSeconds.
  bool pays = f != Format::Interstitial;
  Presentation p;
  p.format = f;
  p.advert = sim.advertFor(s.serial);
  p.pays = pays;
  p.countdownSeconds = pays ? sim.config().rewardedSeconds : sim.config().interstitialSeconds;
  // The overlay calls this from inside present(), so the timer is what keeps the events from
  // reaching subscribers before Show returns.
  p.opened = [this, &sim, f, unit, info] {
    sim.after(0, [this, f, unit, info] {
      events(f).onDisplayed.raise(unit, info);
      events(f).onRevenuePaid.raise(unit, info);
    });
  };
  // Queued when the countdown ends, not when the advert closes, so a reward is queued ahead of
  // onHidden. An advert closed early never gets here.
  p.earned = [this, &sim, f, unit, info] {
    sim.after(0, [this, f, unit, info] { events(f).onReceivedReward.raise(unit, RewardInfo{}, info); });
  };
  p.closed = [this, &sim, f, unit, info] { sim.after(0, [this, f, unit, info] { events(f).onHidden.raise(unit, info); }); };
  if (!FullScreenAd::present(std::move(p))) failDisplay({"ALREADY_SHOWING", "Another ad is on screen"});
}

// --- Banners -----------------------------------------------------------------------------

void MediationSdk::CreateBanner(const std::string& unit, BannerPlace place) {
  // Finds or adds the entry, so a width or extra set before creation is kept. Before the SDK is
  // initialised the load is left to InitializeSdk.
  Banner& b = banners_[unit];
  b.place = place;
  if (initialized_) loadBanner(unit);
}

void MediationSdk::SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) {
  banners_[unit].extras[key] = value;
}

void MediationSdk::SetBannerWidth(const std::string& unit, float width) {
  banners_[unit].width = width;
  placeBanner(unit);
}

void MediationSdk::ShowBanner(const std::string& unit) {
  auto it = banners_.find(unit);
  if (it == banners_.end()) {
    engine::Log::Warning("Banner shown before it was created: " + unit);
    return;
  }
  // The wish is kept even while the banner has no advert; the strip then appears when the load is
  // answered.
  it->second.wanted = true;
  placeBanner(unit);
}

void MediationSdk::HideBanner(const std::string& unit) {
  auto it = banners_.find(unit);
  if (it == banners_.end()) return;
  it->second.wanted = false;
  placeBanner(unit);
}

bool MediationSdk::BannerOnScreen(const std::string& unit) const {
  auto it = banners_.find(unit);
  return it != banners_.end() && it->second.loaded && it->second.wanted && BannerView::visible(unit);
}

void MediationSdk::loadBanner(const std::string& unit) {
  Banner& b = banners_[unit];
  // At most one request per unit is under way, and a loaded banner is not asked for again.
  if (b.loaded || b.loading) return;
  b.loading = true;
  AdSim& sim = rt_.service<AdSim>();
  sim.load(Sdk::Mediation, Format::Banner, [this, unit, &sim](const AdSim::LoadOutcome& out) {
    Banner& slot = banners_[unit];
    // Cleared on failure too, or the retry below would stop at the check at the top of loadBanner.
    slot.loading = false;
    if (!out.filled) {
      banner.onLoadFailed.raise(unit, {out.failure.code, out.failure.message});
      // A banner asks again by itself after its refresh time.
      sim.after(sim.config().bannerRefreshSeconds, [this, unit] { loadBanner(unit); });
      return;
    }
    // Set before the event, so a handler that calls ShowBanner gets its strip at once; the
    // placeBanner call after it then changes nothing.
    slot.loaded = true;
    slot.serial = out.serial;
    banner.onLoaded.raise(unit, {unit, out.advertiser, 0.0005});
    placeBanner(unit);
  });
}

void MediationSdk::placeBanner(const std::string& unit) {
  Banner& b = banners_[unit];
  AdSim& sim = rt_.service<AdSim>();
  // A strip needs both an advert and the wish to show it, so loading and showing may come in
  // either order. Until the load is answered the serial is 0, but the advert is not used when the
  // strip is hidden.
  BannerView::set(unit, b.place, b.width, b.loaded && b.wanted, sim.advertFor(b.serial));
}

}  // namespace ad_sdk
