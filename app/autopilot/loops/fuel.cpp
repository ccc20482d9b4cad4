// A car waiting at the pump (its marker on the HUD): take the pipe from the pump unless it is
// in hand, look at the car's tank, press fill and hold the panel's button until the car has
// its fuel and the panel closes.
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/autopilot/loops.h"
#include "app/script/scene_objects.h"
#include "engine/core/math.h"
#include "game/core/station/player_raycast_manager.h"
#include "game/fuel/car_manager.h"

namespace app::autopilot {
namespace {

constexpr float kPipeReach = PlayerRaycastManager::kPipeReach;
constexpr float kInHand = 1.5f;  // metres: the pipe is at the player, not on its holder
constexpr double kMostFillSeconds = 15.0;
constexpr float kBesideTank = 0.9f;  // metres from the tank to stand
constexpr float kHoseSpare = 0.5f;
constexpr float kLaneSide = 1.2f;    // metres from the pipe's holder towards the car   // metres kept short of the hose's full reach
// A tank farther than this from the pipe's holder is a car on the road, not at the pump.
constexpr float kAtPump = 8.0f;

float flatDistance(engine::Vec3 a, engine::Vec3 b) { return engine::Vec2(a.x - b.x, a.z - b.z).length(); }

// Beside the tank on the pump's side, where the hose reaches from its holder: a car that
// rolled in slowly (it had halted for the player just before the pump) stands short, its
// tank beyond the hose from there, and is filled from nearer the pump. The spot is taken when
// the walk starts, once the car has rolled to its stop.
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
              // The hose is measured from its holder to the player, height and all.
              const float rise = stand.y - pump.y;
              const float reach = kPipeReach * kPipeReach > rise * rise ? std::sqrt(kPipeReach * kPipeReach - rise * rise) : 0;
              const float flatReach = std::max(0.0f, reach - kHoseSpare);
              if (flatDistance(stand, pump) > flatReach && toPump.length() > 0) {
                const engine::Vec3 towardTank = -toPump.normalized();
                stand = {pump.x + towardTank.x * flatReach, stand.y, pump.z + towardTank.z * flatReach};
              }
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
      if (flatDistance(t->transform().position(), pump) > kAtPump) continue;
      if (!tank || engine::Distance(t->transform().position(), pump) < engine::Distance(tank->transform().position(), pump))
        tank = t;
    }
    if (!tank) return {};
    Plan p;
    // A car out of patience drives off meanwhile, and its marker goes: nothing left to fill.
    auto waiting = [] { return Sight(engine::Runtime::current()).shown("CarWaitingImg"); };
    if (engine::Distance(pipe->transform().position(), sight.playerAt()) > kInHand) {
      // The pipe is taken from the lane side of the pump: from the far side the way round the
      // island to the car is longer than the hose, which then goes back to its holder.
      engine::Vec3 toTank = tank->transform().position() - pump;
      toTank.y = 0;
      const engine::Vec3 laneSide = toTank.length() > 0 ? pump + toTank.normalized() * kLaneSide : pump;
      p.push_back(whileSeen(waiting, walkToPoint({laneSide.x, sight.playerAt().y, laneSide.z})));
      p.push_back(whileSeen(waiting, face(*pipe)));
      p.push_back(whileSeen(waiting, pressWhenShown("PertolPipeBtn", 1.0)));
      p.push_back(wait(0.8));
    }
    // FILL shows on the tank as soon as the car stands, but fills only once the driver is
    // out, which the filler marker over the flap shows; the driver then stands by the door,
    // so the spot beside the tank is walked to after that.
    CarManager* visit = tank->GetComponentInParent<CarManager>();
    if (visit && visit->CarPetrolFiller) {
      engine::Handle<engine::GameObject> filler = visit->CarPetrolFiller;
      p.push_back(whileSeen(waiting, waitUntil("the driver out", [filler] { return filler && filler->activeInHierarchy(); }, 5.0)));
    }
    p.push_back(whileSeen(waiting, walkBesideTank(*tank, pump)));
    p.push_back(whileSeen(waiting, face(*tank)));
    p.push_back(whileSeen(waiting, pressWhenShown("PetrolFillBtn", 1.0)));
    // With too little gas in the station's tank the fill button brings the offer of a video
    // instead, which the pop-ups answer; the gas is the orders' to get.
    p.push_back(waitUntil("the filling panel", [] { return Sight(engine::Runtime::current()).clickable("PetrolFillButton"); }, 3.0,
                          [] { return Sight(engine::Runtime::current()).clickable("GasNoThanksBtn"); }));
    p.push_back(holdUntil("PetrolFillButton", [] { return !Sight(engine::Runtime::current()).clickable("PetrolFillButton"); },
                          kMostFillSeconds));
    const void* car = visit ? &visit->gameObject() : nullptr;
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
