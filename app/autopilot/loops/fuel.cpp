// A car waiting at the pump (its marker on the HUD): take the pipe from the pump unless it is
// in hand, look at the car's tank, press fill and hold the panel's button until the car has
// its fuel and the panel closes.
#include <memory>

#include "app/autopilot/loops.h"
#include "app/script/scene_objects.h"
#include "engine/core/math.h"
#include "game/fuel/car_manager.h"

namespace app::autopilot {
namespace {

constexpr float kInHand = 1.5f;  // metres: the pipe is at the player, not on its holder
constexpr double kMostFillSeconds = 15.0;
constexpr float kBesideTank = 0.9f;  // metres from the tank to stand

// Beside the tank on the pump's side, where the hose reaches from its holder; the spot is
// taken when the walk starts, once the car has rolled to its stop.
Step walkBesideTank(engine::GameObject& tank, engine::Vec3 pump) {
  struct State {
    engine::Handle<engine::GameObject> tank;
    std::unique_ptr<Step> walk;
  };
  auto s = std::make_shared<State>();
  s->tank = &tank;
  return {"walk to the car's tank", [s, pump](double dt) {
            if (!s->walk) {
              if (!s->tank) return Progress::Failed;
              const engine::Vec3 tankAt = scene_objects::worldCentre(*s->tank);
              engine::Vec3 toPump = pump - tankAt;
              toPump.y = 0;
              engine::Vec3 stand = toPump.length() > kBesideTank ? tankAt + toPump.normalized() * kBesideTank : tankAt;
              stand.y = Sight(engine::Runtime::current()).playerAt().y;
              s->walk = std::make_unique<Step>(walkToPoint(stand));
            }
            return s->walk->tick(dt);
          }};
}

class Fuel : public Loop {
 public:
  explicit Fuel(Memory& m) : m_(m) {}
  const char* name() const override { return "fuel"; }

  Plan next(const Sight& sight, Tally&) override {
    if (sight.scene() != "DeserScene" || !sight.shown("CarWaitingImg")) return {};
    engine::GameObject* pipe = sight.nearestTagged("PetrolPipe");
    engine::GameObject* holder = sight.named("PumpParent");
    if (!pipe || !holder) return {};
    // The car at the pump: the tank nearest the pipe's holder, not a car on the road.
    const engine::Vec3 pump = holder->transform().position();
    engine::GameObject* tank = nullptr;
    for (engine::GameObject* t : sight.tagged("CarTanki")) {
      // A wash car has a tank too; it is not filled here.
      if (const CarManager* c = t->GetComponentInParent<CarManager>(); c && c->WashingCar) continue;
      if (!tank || engine::Distance(t->transform().position(), pump) < engine::Distance(tank->transform().position(), pump))
        tank = t;
    }
    if (!tank) return {};
    Plan p;
    // A car out of patience drives off meanwhile, and its marker goes: nothing left to fill.
    auto waiting = [] { return Sight(engine::Runtime::current()).shown("CarWaitingImg"); };
    if (engine::Distance(pipe->transform().position(), sight.playerAt()) > kInHand) {
      p.push_back(whileSeen(waiting, walkTo(*pipe, "walk to the pump's pipe")));
      p.push_back(whileSeen(waiting, face(*pipe)));
      p.push_back(whileSeen(waiting, pressWhenShown("PertolPipeBtn", 1.0)));
      p.push_back(wait(0.8));
    }
    p.push_back(whileSeen(waiting, walkBesideTank(*tank, pump)));
    p.push_back(whileSeen(waiting, face(*tank)));
    p.push_back(whileSeen(waiting, pressWhenShown("PetrolFillBtn", 1.0)));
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
