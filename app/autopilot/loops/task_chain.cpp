// The task chain as a new player follows it: read the prompt, do what it says. The prompt
// is remembered, since the line is taken down a few seconds after it shows; the trash step
// is the trash loop's, and the gas step ends at the tank's tap when the truck stands by it.
#include <string>

#include "app/autopilot/loops.h"
#include "app/autopilot/loops/computer.h"

namespace app::autopilot {
namespace {

bool says(const std::string& line, const char* what) { return line.find(what) != std::string::npos; }

class TaskChain : public Loop {
 public:
  explicit TaskChain(Memory& m) : m_(m) {}
  const char* name() const override { return "task chain"; }

  Plan next(const Sight& sight, Tally&) override {
    if (sight.scene() != "DeserScene" || !sight.hasPlayer()) return {};
    const std::string line = sight.taskLine();
    if (says(line, "TASK : ") || says(line, "Turn On GasStation Pole")) m_.task = line;
    if (says(line, "Customers and Vehicles are Coming") || says(line, "Now Customers And Vehicles")) m_.stationOpen = true;
    if (says(m_.task, "Pick Trash") || says(m_.task, "BarCodeScanner") || says(m_.task, "ShopStock") ||
        says(m_.task, "Order Gas") || says(m_.task, "Pole") || m_.stationOpen)
      m_.dustBin = true;

    Memory& m = m_;
    auto done = [&m] { return remember([&m] { m.task.clear(); }); };
    if (m_.gasOrdered) return tap(sight);
    if (says(m_.task, "Order Dust Bin")) return withEnd(computerOrder(sight, "BasketBtn"), done());
    if (says(m_.task, "Order BarCodeScanner")) return withEnd(computerOrder(sight, "BacodeBtn"), done());
    if (says(m_.task, "Order ShopStock"))
      return withEnd(computerOrder(sight, "StockBtn", {"StockOrderBtn"}, "StockBackBtn"), done());
    if (says(m_.task, "Order Gas"))
      return withEnd(computerOrder(sight, "GasBtn", gasQuantities(), "PetrolBackBtn"),
                     remember([&m] {
                       m.task.clear();
                       m.gasOrdered = true;
                     }));
    if (says(m_.task, "Turn On GasStation Pole") && !m_.stationOpen) {
      engine::GameObject* pole = sight.named("Pole");
      if (!pole) return {};
      return {walkTo(*pole), face(*pole), pressWhenShown("PoleBtn", 1.0), wait(1.0), remember([&m] {
                m.task.clear();
                m.stationOpen = true;
              })};
    }
    return {};
  }

 private:
  static Plan withEnd(Plan p, Step end) {
    if (!p.empty()) p.push_back(std::move(end));
    return p;
  }

  // The truck stops by the tank and the tap comes on: turn it and let the tank fill.
  Plan tap(const Sight& sight) {
    Memory& m = m_;
    engine::GameObject* tap = sight.named("Tap");
    if (!tap) return {};
    return {walkTo(*tap), face(*tap), pressWhenShown("GasTankTap", 120.0), wait(10.0),
            remember([&m] { m.gasOrdered = false; })};
  }

  Memory& m_;
};

}  // namespace

std::unique_ptr<Loop> taskChainLoop(Memory& memory) { return std::make_unique<TaskChain>(memory); }

}  // namespace app::autopilot
