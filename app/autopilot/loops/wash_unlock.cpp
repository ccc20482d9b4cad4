// Buying the car wash: once its unlock pad is out in front of the bay, walk onto it and read
// the offer (its price and the level it needs); buy when the coins and the HUD's level allow,
// else decline and come back when they do. A buy that does not go through (the panel stays
// up) is declined too and tried again only at a higher level.
#include <memory>
#include <string>

#include "app/autopilot/loops.h"
#include "app/script/scene_objects.h"
#include "engine/ui/graphic.h"

namespace app::autopilot {
namespace {

constexpr int kKeepCoins = 200;  // for stock and gas after the purchase

// The number after `word` in `text`; -1 when there is none.
int numberAfter(const std::string& text, const std::string& word) {
  size_t at = text.find(word);
  if (at == std::string::npos) return -1;
  at += word.size();
  while (at < text.size() && (text[at] < '0' || text[at] > '9')) ++at;
  std::string digits;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') digits += text[at++];
  return digits.empty() ? -1 : std::stoi(digits);
}

struct Offer {
  int price = -1;      // unknown until read
  int level = 0;       // the HUD level it says it needs
  int triedAtLevel = -1;
};

class WashUnlock : public Loop {
 public:
  explicit WashUnlock(Memory& m) : m_(m) {}
  const char* name() const override { return "wash purchase"; }

  Plan next(const Sight& sight, Tally& tally) override {
    if (sight.scene() != "DeserScene" || !m_.stationOpen) return {};
    engine::GameObject* zone = sight.named("UnlockTrigeer");
    if (!zone) return {};
    const Gauges g = sight.gauges();
    // Read the offer once; after that, come back only when it can be bought.
    if (offer_.price >= 0 &&
        (g.coins < offer_.price + kKeepCoins || g.level < offer_.level || g.level <= offer_.triedAtLevel))
      return {};
    const engine::Vec3 pad = scene_objects::worldCentre(*zone);
    const float y = sight.playerAt().y;
    Offer& offer = offer_;
    Tally& t = tally;
    return {walkToPoint({pad.x, y, pad.z}),
            // A pop-up can come up over the offer (the review card): once it is tapped away the
            // next plan finds the player on the pad with the offer still up.
            waitUntil("the offer", [] { return Sight(engine::Runtime::current()).clickable("WashBuyBtn"); }, 2.0,
                      [] { return popUpShown(Sight(engine::Runtime::current())); }),
            {"read the offer and answer it",
             [&offer, &t](double dt) {
               Sight sight(engine::Runtime::current());
               engine::GameObject* text = sight.named("WashUnlockPrice");
               const auto* label = text ? text->GetComponent<engine::ui::Text>() : nullptr;
               if (!label) return Progress::Failed;
               offer.price = numberAfter(label->text, "for");
               offer.level = numberAfter(label->text, "level");
               const Gauges g = sight.gauges();
               if (offer.price < 0 || g.coins < offer.price + kKeepCoins || g.level < offer.level)
                 return press("WashNoBtn").tick(dt);
               offer.triedAtLevel = g.level;
               return press("WashBuyBtn").tick(dt);
             }},
            {"see the wash unlocked",
             [&t, waited = std::make_shared<double>(0)](double dt) {
               Sight sight(engine::Runtime::current());
               if (!sight.named("UnlockTrigeer")) {
                 t.washBought = true;
                 return Progress::Done;
               }
               *waited += dt;
               if (*waited < 1.0) return Progress::Busy;
               // Still on offer: not bought (declined, or the buy did nothing).
               if (sight.clickable("WashNoBtn")) press("WashNoBtn").tick(dt);
               return Progress::Done;
             }},
            wait(0.5),
            // Off the pad, back towards the forecourt.
            walkToPoint({pad.x - 6.0f, y, pad.z - 4.0f})};
  }

 private:
  Memory& m_;
  Offer offer_;
};

}  // namespace

std::unique_ptr<Loop> washUnlockLoop(Memory& memory) { return std::make_unique<WashUnlock>(memory); }

}  // namespace app::autopilot
