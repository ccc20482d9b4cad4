// Vending machines: not played yet.
#include "app/autopilot/loops.h"

namespace app::autopilot {
namespace {

class Vending : public Loop {
 public:
  explicit Vending(Memory& m) : m_(m) {}
  const char* name() const override { return "vending"; }
  Plan next(const Sight&, Tally&) override { return {}; }

 private:
  [[maybe_unused]] Memory& m_;
};

}  // namespace

std::unique_ptr<Loop> vendingLoop(Memory& memory) { return std::make_unique<Vending>(memory); }

}  // namespace app::autopilot
