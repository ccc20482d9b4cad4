// A car waiting at the pump (its marker on the HUD): take the pipe from the pump unless it is
// in hand, look at the car's tank, press fill and hold the panel's button until the car has
// its fuel and the panel closes.
#include "app/autopilot/loops.h"
#include "engine/core/math.h"
#include "game/fuel/car_manager.h"

namespace app::autopilot {
namespace {

constexpr float kInHand = 1.5f;  // metres: the pipe is at the player, not on its holder
constexpr double kMostFillSeconds = 15.0;

class Fuel : public Loop {
 public:
  explicit Fuel(Memory& m) : m_(m) {}
  const char* name() const override { return "fuel"; }

  Plan next(const Sight& sight, Tally&) override {
    if (sight.scene() != "DeserScene" || !sight.shown("CarWaitingImg")) return {};
    engine::GameObject* pipe = sight.nearestTagged("PetrolPipe");
    engine::GameObject* tank = sight.nearestTagged("CarTanki");
    if (!pipe || !tank) return {};
    Plan p;
    if (engine::Distance(pipe->transform().position(), sight.playerAt()) > kInHand) {
      p.push_back(walkTo(*pipe, "walk to the pump's pipe"));
      p.push_back(face(*pipe));
      p.push_back(pressWhenShown("PertolPipeBtn", 1.0));
      p.push_back(wait(0.8));
    }
    p.push_back(walkTo(*tank, "walk to the car's tank"));
    p.push_back(face(*tank));
    p.push_back(pressWhenShown("PetrolFillBtn", 1.0));
    p.push_back(waitUntil("the filling panel", [] { return Sight(engine::Runtime::current()).clickable("PetrolFillButton"); }, 3.0));
    p.push_back(holdUntil("PetrolFillButton", [] { return !Sight(engine::Runtime::current()).clickable("PetrolFillButton"); },
                          kMostFillSeconds));
    const void* car = nullptr;
    if (CarManager* c = tank->GetComponentInParent<CarManager>()) car = &c->gameObject();
    Memory& m = m_;
    p.push_back(remember([&m, car] {
      if (car) m.served.insert(car);
    }));
    return p;
  }

 private:
  Memory& m_;
};

}  // namespace

std::unique_ptr<Loop> fuelLoop(Memory& memory) { return std::make_unique<Fuel>(memory); }

}  // namespace app::autopilot
