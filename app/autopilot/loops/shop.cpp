// A shop customer first in the queue (its marker on the HUD): behind the counter, serve it,
// take the scanner when it is not in hand, and scan what it put on the counter.
#include <algorithm>

#include "app/autopilot/loops.h"
#include "app/script/scene_objects.h"
#include "game/shop/customer_handler.h"

namespace app::autopilot {
namespace {

constexpr int kMostItems = 4;

// Scans the goods on the counter one by one; done when none is left.
Step scanAll() {
  struct State {
    int phase = 0;  // 0 look, 1 press, 2 settle
    double t = 0;
    int scans = 0;
    bool scannerTaken = false;
  };
  auto s = std::make_shared<State>();
  return {"scan the goods", [s](double dt) {
            engine::Runtime& rt = engine::Runtime::current();
            Sight sight(rt);
            engine::GameObject* item = sight.nearestTagged("ShopItem");
            if (!item || s->scans > kMostItems + 2) return item ? Progress::Failed : Progress::Done;
            s->t += dt;
            switch (s->phase) {
              case 0:
                if (Step f = face(*item); f.tick(dt) != Progress::Done) return Progress::Failed;
                s->phase = 1;
                s->t = 0;
                return Progress::Busy;
              case 1:
                if (sight.clickable("BarcodeScanBtn")) {
                  if (press("BarcodeScanBtn").tick(dt) != Progress::Done) return Progress::Failed;
                  ++s->scans;
                  s->phase = 2;
                  s->t = 0;
                } else if (!s->scannerTaken && sight.clickable("BarCodeScannerBtn") && s->t > 0.3) {
                  press("BarCodeScannerBtn").tick(dt);
                  s->scannerTaken = true;
                  s->phase = 0;
                } else if (s->t > 2.0) {
                  return Progress::Failed;
                }
                return Progress::Busy;
              default:
                if (s->t > 0.7) s->phase = 0;
                return Progress::Busy;
            }
          }};
}

// Behind the counter, close up to it on the customer's side: from the back of the zone the
// head of the queue can be out of the aim's reach.
engine::Vec3 behindTheCounter(engine::GameObject& zone, engine::GameObject& customer) {
  constexpr float kStep = 0.1f, kMost = 10.0f, kOffTheEdge = 0.7f;
  const engine::Vec3 centre = scene_objects::worldCentre(zone);
  engine::Vec3 toward = scene_objects::worldCentre(customer) - centre;
  toward.y = 0;
  if (toward.length() < kStep) return centre;
  toward = toward.normalized();
  float inside = 0;
  while (inside < kMost && scene_objects::flatDistanceTo(zone, centre + toward * (inside + kStep)) == 0)
    inside += kStep;
  return centre + toward * std::max(0.0f, inside - kOffTheEdge);
}

class Shop : public Loop {
 public:
  explicit Shop(Memory& m) : m_(m) {}
  const char* name() const override { return "shop"; }

  Plan next(const Sight& sight, Tally&) override {
    if (sight.scene() != "DeserScene" || !sight.shown("CustomerWaitingImg")) return {};
    engine::GameObject* customer = sight.nearestTagged("Customer");
    engine::GameObject* counter = sight.nearestTagged("Counter");
    if (!customer || !counter) return {};
    const void* who = nullptr;
    if (CustomerHandler* c = customer->GetComponentInParent<CustomerHandler>()) who = &c->gameObject();
    Memory& m = m_;
    // A customer out of patience leaves the counter meanwhile and its marker goes.
    auto waiting = [] { return Sight(engine::Runtime::current()).shown("CustomerWaitingImg"); };
    return {whileSeen(waiting, walkToPoint(behindTheCounter(*counter, *customer))),
            whileSeen(waiting, pressLookingAt("Customer", "CustomerIntercationBtn", 3.0)),
            wait(0.5),
            scanAll(),
            remember([&m, who] {
              if (who) m.served.insert(who);
            }),
            wait(0.5)};
  }

 private:
  Memory& m_;
};

}  // namespace

std::unique_ptr<Loop> shopLoop(Memory& memory) { return std::make_unique<Shop>(memory); }

}  // namespace app::autopilot
