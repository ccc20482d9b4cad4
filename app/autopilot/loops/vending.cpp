// Vending machines, once the station is open: a machine for sale is bought when its price
// leaves enough coins for stock and gas (walk onto its pad, press the offer's buy button),
// and a bought machine's coins are collected at its door once its token shows enough.
#include <string>

#include "app/autopilot/loops.h"
#include "app/script/scene_objects.h"
#include "engine/ui/graphic.h"

namespace app::autopilot {
namespace {

constexpr int kMachines = 3;  // the row of machines by the shop
constexpr int kKeepCoins = 200;     // for stock and gas after a purchase
constexpr int kWorthCollecting = 30;

int numberIn(const std::string& s) {
  std::string digits;
  for (char c : s) {
    if (c >= '0' && c <= '9') digits += c;
    else if (!digits.empty()) break;
  }
  return digits.empty() ? 0 : std::stoi(digits);
}

// The number on a text object below `parent` with that name; -1 when there is none.
int numberBelow(engine::GameObject& parent, const char* name) {
  for (engine::Transform* child : parent.transform().children()) {
    engine::GameObject& go = child->gameObject();
    if (!go.activeSelf()) continue;
    if (go.name() == name)
      if (const auto* t = go.GetComponent<engine::ui::Text>()) return numberIn(t->text);
    if (const int n = numberBelow(go, name); n >= 0) return n;
  }
  return -1;
}

class Vending : public Loop {
 public:
  explicit Vending(Memory& m) : m_(m) {}
  const char* name() const override { return "vending"; }

  Plan next(const Sight& sight, Tally& tally) override {
    if (sight.scene() != "DeserScene" || !m_.stationOpen) return {};
    const int coins = sight.gauges().coins;
    for (int i = 0; i < kMachines; ++i) {
      const std::string n = std::to_string(i);
      engine::GameObject* token = sight.named("VendingCoin" + n);
      engine::GameObject* door = sight.named("VendingMachine" + n + "Door");
      if (token && door && numberBelow(*token, "CoinAmount") >= kWorthCollecting) {
        Tally& t = tally;
        return {walkTo(*door, "walk to vending machine " + n), face(*door), pressWhenShown("VendingBtn", 1.5),
                remember([&t] { ++t.vendingCollections; }), wait(0.5)};
      }
    }
    for (int i = 0; i < kMachines; ++i) {
      const std::string n = std::to_string(i);
      engine::GameObject* sign = sight.named("VendingForSaleSign" + n);
      engine::GameObject* zone = sight.named("VendingForSaleZone" + n);
      if (!sign || !zone) continue;
      const int price = numberBelow(*sign, "ForSalePrice");
      if (price < 0 || coins < price + kKeepCoins) continue;
      Tally& t = tally;
      const engine::Vec3 pad = scene_objects::worldCentre(*zone);
      return {walkToPoint({pad.x, sight.playerAt().y, pad.z}), pressWhenShown("UnlockBtn", 2.0),
              remember([&t] { ++t.vendingBought; }), wait(0.5),
              // Off the pad, where the machine's customers will queue.
              walkToPoint({pad.x, sight.playerAt().y, pad.z - 3.0f})};
    }
    return {};
  }

 private:
  Memory& m_;
};

}  // namespace

std::unique_ptr<Loop> vendingLoop(Memory& memory) { return std::make_unique<Vending>(memory); }

}  // namespace app::autopilot
