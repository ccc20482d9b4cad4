// Pop-ups in the station that stop play until tapped away: a paused game, the no-cash
// notice, offers of a video when the shop or the tank is short.
#include "app/autopilot/loops.h"

namespace app::autopilot {
namespace {

constexpr const char* kDismiss[] = {"ResumeBtn", "NoCashOkBtn", "GasNoThanksBtn", "ShopNoThanksBtn",
                                    "PaintRewardCloseBtn", "ConsentRefuseButton", "ReviewLaterButton",
                                    // A computer panel left open by an order that did not go through.
                                    "PetrolBackBtn", "StockBackBtn", "ComputerBackBtn"};

class PopUps : public Loop {
 public:
  const char* name() const override { return "pop-ups"; }
  bool withWaterGun() const override { return true; }
  Plan next(const Sight& sight, Tally&) override {
    if (sight.scene() != "DeserScene") return {};
    for (const char* b : kDismiss)
      // Panels close with a short animation; a second tap meanwhile would start it over.
      if (sight.clickable(b)) return {press(b), wait(1.5)};
    return {};
  }
};

}  // namespace

bool popUpShown(const Sight& sight) {
  for (const char* b : kDismiss)
    if (sight.clickable(b)) return true;
  return false;
}

std::unique_ptr<Loop> popUpLoop() { return std::make_unique<PopUps>(); }

}  // namespace app::autopilot
