// The way in: the consent card (refused: the run plays without adverts), the day's calendar
// reward claimed and its window closed, the menu's offer closed, Play, and Next on the mode
// selection with the free day mode.
#include "app/autopilot/loops.h"

namespace app::autopilot {
namespace {

// In the order a player would reach for them when several are on show.
constexpr const char* kWayIn[] = {"ConsentRefuseButton", "ButtonCloseReward", "ButtonClaim",
                                  "ButtonCloseWindow",   "ShopContinueButton", "ShopCloseButton",
                                  "DailyRewardNoButton", "QuitNoButton", "PlayButton", "NextButton"};

class FrontEnd : public Loop {
 public:
  const char* name() const override { return "menus"; }
  Plan next(const Sight& sight, Tally&) override {
    if (sight.scene() == "DeserScene") return {};
    for (const char* b : kWayIn)
      if (sight.clickable(b)) return {press(b), wait(0.5)};
    return {};
  }
};

}  // namespace

std::unique_ptr<Loop> frontEndLoop() { return std::make_unique<FrontEnd>(); }

}  // namespace app::autopilot
