// Once the station is open: shop stock ordered when the shelf gauge runs low, gas when the
// tank's gauge does (the truck's tap is the task chain loop's, which knows a truck is due).
#include "app/autopilot/loops.h"
#include "app/autopilot/loops/computer.h"
#include "engine/core/time.h"

namespace app::autopilot {
namespace {

constexpr float kLowStock = 0.3f;
constexpr float kLowPetrol = 0.35f;
constexpr double kReorderGapSeconds = 60.0;
constexpr int kStockPrice = 50;  // enough coins to be worth the walk
constexpr int kGasPrice = 100;

class Restock : public Loop {
 public:
  explicit Restock(Memory& m) : m_(m) {}
  const char* name() const override { return "orders"; }

  Plan next(const Sight& sight, Tally&) override {
    if (sight.scene() != "DeserScene" || !m_.stationOpen) return {};
    const Gauges g = sight.gauges();
    const double now = engine::Time::time();
    Memory& m = m_;
    if (!m_.gasOrdered && g.petrol < kLowPetrol && g.coins >= kGasPrice && now - m_.gasOrderedAt > kReorderGapSeconds) {
      Plan p = computerOrder(sight, "GasBtn", gasQuantities(), "PetrolBackBtn");
      if (!p.empty())
        p.push_back(remember([&m, now] {
          m.gasOrdered = true;
          m.gasOrderedAt = now;
        }));
      return p;
    }
    if (g.stock < kLowStock && g.coins >= kStockPrice && now - m_.stockOrderedAt > kReorderGapSeconds) {
      Plan p = computerOrder(sight, "StockBtn", {"StockOrderBtn"}, "StockBackBtn");
      if (!p.empty()) p.push_back(remember([&m, now] { m.stockOrderedAt = now; }));
      return p;
    }
    return {};
  }

 private:
  Memory& m_;
};

}  // namespace

std::unique_ptr<Loop> restockLoop(Memory& memory) { return std::make_unique<Restock>(memory); }

}  // namespace app::autopilot
