// A full-screen advert on the player's screen: a house advert for one of the game's own
// features, a countdown and a close button. A paying advert pays when its countdown ends;
// closing it earlier pays nothing. The game stands still (time scale 0) while it shows,
// as a phone game does while another screen covers it, and goes on at its old pace after.
#pragma once

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "kits/ad_sdk/ad_sim.h"

namespace ad_sdk {

struct Presentation {
  Format format = Format::Interstitial;
  HouseAdvert advert;
  double countdownSeconds = 3;
  bool pays = false;
  std::function<void()> opened, earned, closed;
};

class FullScreenAd : public engine::Component {
  GS_COMPONENT(FullScreenAd)
 public:
  // The advert on screen, or null.
  static FullScreenAd* current();
  // Puts one on screen; false when another one is already showing.
  static bool present(Presentation p);

  void Update() override;
  void OnDestroy() override;
  // The close button.
  void Close();

  double secondsLeft() const { return left_; }
  bool earned() const { return earned_; }
  const Presentation& presentation() const { return p_; }

 private:
  void refresh();

  Presentation p_;
  double left_ = 0;
  bool earned_ = false;
  bool closed_ = false;
  float oldTimeScale_ = 1;
  engine::Handle<engine::ui::Text> countdown_;
  engine::Handle<engine::ui::Text> closeLabel_;
};

}  // namespace ad_sdk
