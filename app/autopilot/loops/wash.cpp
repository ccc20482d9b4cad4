// A wash car standing in the bay: take the water gun from its tank, walk in beside the car,
// switch the water on and sweep the jet over the car's body side by side (the bar fills as
// the dirt comes off; the mud on the doors is worth more) until the wash completes and the
// gun goes back by itself. A gun still in hand with no car to wash goes back on its tank,
// the water off first: the wash area's rails keep a player holding it from the rest of the
// station.
#include <cmath>
#include <memory>
#include <vector>

#include "app/autopilot/loops.h"
#include "app/script/scene_objects.h"
#include "engine/core/runtime.h"
#include "engine/ui/graphic.h"
#include "game/fuel/car_manager.h"

namespace app::autopilot {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::Vec3;

constexpr float kAimSpeed = 1.6f;  // metres a second the aim travels over the car

// The car's body as its paint shows, in the car's own frame: a box from the sill to the
// bonnet, doors on both sides.
constexpr float kHalfWidth = 1.0f, kHalfLength = 2.1f;
constexpr float kBands[] = {0.4f, 0.65f, 0.9f};
constexpr float kTop = 1.0f;

// Where the player stands for each face, in the car's frame: far enough back that the jet
// meets the body close to where the crosshair rests.
struct Face {
  Vec3 stand;
  int side;  // -1 left, +1 right, 0 an end
  float end;  // +1 front, -1 back (ends only)
};
constexpr Face kFaces[] = {{{-2.8f, 0, 0.4f}, -1, 0},
                           {{-1.4f, 0, 4.4f}, 0, 1},
                           {{2.8f, 0, 0.4f}, 1, 0},
                           {{1.3f, 0, -4.4f}, 0, -1}};
constexpr int kFaceCount = 4;
// The car's corners, walked round from one face to the next (face i to i + 1 passes corner
// i): the navigation mesh does not know the car, nor its driver standing by the left door.
constexpr Vec3 kCorners[] = {{-2.6f, 0, 3.6f}, {2.6f, 0, 3.6f}, {2.6f, 0, -3.6f}, {-2.6f, 0, -3.6f}};

bool gunInHand(const Sight& sight) { return sight.shown("WashCanvas"); }

bool waterOn() {
  GameObject* button = scene_objects::findNamed(engine::Runtime::current(), "WaterButton", {});
  if (!button || button->transform().childCount() == 0) return false;
  const auto* label = button->transform().GetChild(0)->gameObject().GetComponent<engine::ui::Text>();
  return label && label->text == "ON";
}

// The wash car standing in the bay with its driver out, not yet washed or given up.
CarManager* carInBay(const engine::Runtime& rt) {
  for (CarManager* c : rt.findObjectsOfType<CarManager>(false))
    // Its stop starts as it rolls in; the spots round it are taken once it stands, its
    // driver out.
    if (c->WashingCar && c->gameObject().activeInHierarchy() && c->Gasstationstop && c->WaitingForService() &&
        c->TimeToWait > 0)
      return c;
  return nullptr;
}

// The aim's path over one face: bands along it from end to end, turning at each end, then
// over the top edge.
std::vector<Vec3> pathOver(const Face& f) {
  std::vector<Vec3> out;
  bool forth = true;
  auto band = [&](float y, float inset) {
    if (f.side != 0) {
      const float x = f.side * (kHalfWidth - inset);
      out.push_back({x, y, forth ? -kHalfLength : kHalfLength});
      out.push_back({x, y, forth ? kHalfLength : -kHalfLength});
    } else {
      const float z = f.end * (kHalfLength - inset);
      out.push_back({forth ? -kHalfWidth : kHalfWidth, y, z});
      out.push_back({forth ? kHalfWidth : -kHalfWidth, y, z});
    }
    forth = !forth;
  };
  for (float y : kBands) band(y, 0);
  band(kTop, 0.35f);
  band(kTop, 0.7f);
  return out;
}

// Sweeps the jet along a face's path at the aim's speed; done at the path's end, or at
// once when the wash has completed (the gun went back) or the car has gone.
Step sweep(Handle<GameObject> car, const Face& face) {
  struct State {
    std::vector<Vec3> path;
    size_t leg = 0;
    float along = 0;
  };
  auto s = std::make_shared<State>();
  s->path = pathOver(face);
  return {"sweep the jet over the car", [s, car](double dt) {
            engine::Runtime& rt = engine::Runtime::current();
            kits::FirstPersonController* p = scene_objects::player(rt);
            if (!car || !p) return Progress::Failed;
            if (!gunInHand(Sight(rt))) return Progress::Done;
            while (s->leg + 1 < s->path.size()) {
              const Vec3 a = s->path[s->leg], b = s->path[s->leg + 1];
              const float length = engine::Distance(a, b);
              if (s->along <= length) {
                const Vec3 at = a + (b - a) * (length > 0 ? s->along / length : 1.0f);
                p->lookAt(car->transform().TransformPoint(at));
                s->along += kAimSpeed * static_cast<float>(dt);
                return Progress::Busy;
              }
              s->along -= length;
              ++s->leg;
            }
            return Progress::Done;
          }};
}

// Skips the move once the wash has completed (the gun went back by itself) or the car has
// given up and is leaving the bay.
Step whileWashing(Handle<GameObject> car, Step step) {
  auto tick = step.tick;
  step.tick = [car, tick](double dt) {
    engine::Runtime& rt = engine::Runtime::current();
    const CarManager* inBay = carInBay(rt);
    if (!gunInHand(Sight(rt)) || !inBay || &inBay->gameObject() != car.get()) return Progress::Done;
    return tick(dt);
  };
  return step;
}

class Wash : public Loop {
 public:
  explicit Wash(Memory& m) : m_(m) {}
  const char* name() const override { return "wash"; }
  bool withWaterGun() const override { return true; }

  Plan next(const Sight& sight, Tally&) override {
    if (sight.scene() != "DeserScene" || !sight.hasPlayer()) return {};
    engine::Runtime& rt = engine::Runtime::current();
    CarManager* car = carInBay(rt);
    if (car && m_.served.count(&car->gameObject())) car = nullptr;
    GameObject* tank = sight.nearestTagged("WaterTank");
    if (!tank) return {};
    if (gunInHand(sight)) return car ? washing(*car, sight.playerAt()) : putBack(*tank);
    // A car at the pump and a customer at the counter come first: each is served in a few
    // seconds, and once the gun is in hand the wash area's rails keep the player from them.
    if (!car || sight.shown("CarWaitingImg") || sight.shown("CustomerWaitingImg")) return {};
    Plan p{walkTo(*tank, "walk to the water tank"), face(*tank), pressWhenShown("WaterGunBtn", 1.0),
           waitUntil("the gun in hand", [] { return gunInHand(Sight(engine::Runtime::current())); }, 1.0)};
    for (Step& s : washing(*car, tank->transform().position())) p.push_back(std::move(s));
    return p;
  }

 private:
  // From `from`, the face nearest first, then on round the car.
  Plan washing(CarManager& car, Vec3 from) {
    Handle<GameObject> h(&car.gameObject());
    const void* who = &car.gameObject();
    const engine::Transform& t = car.transform();
    int first = 0;
    for (int i = 1; i < kFaceCount; ++i)
      if (engine::Distance(t.TransformPoint(kFaces[i].stand), from) <
          engine::Distance(t.TransformPoint(kFaces[first].stand), from))
        first = i;
    Plan p;
    // Round the car twice at most; the bar is full long before on a careful sweep.
    for (int n = 0; n < 2 * kFaceCount; ++n) {
      const int i = (first + n) % kFaceCount;
      if (n > 0) p.push_back(whileWashing(h, walkToPoint(t.TransformPoint(kCorners[(i + kFaceCount - 1) % kFaceCount]))));
      p.push_back(whileWashing(h, walkToPoint(t.TransformPoint(kFaces[i].stand))));
      if (n == 0)
        p.push_back(whileWashing(h, {"switch the water on", [](double dt) {
                                       if (waterOn()) return Progress::Done;
                                       return press("WaterButton").tick(dt);
                                     }}));
      p.push_back(whileWashing(h, sweep(h, kFaces[i])));
    }
    // Washed: the gun has gone back by itself. Still in hand, the loop looks again: another
    // round while the car waits, or the gun back on its tank once it has driven off.
    Memory& m = m_;
    p.push_back(remember([&m, who] {
      if (!gunInHand(Sight(engine::Runtime::current()))) m.served.insert(who);
    }));
    return p;
  }

  Plan putBack(GameObject& tank) {
    Plan p;
    if (waterOn()) p.push_back(press("WaterButton"));
    p.push_back(walkTo(tank, "walk to the water tank"));
    p.push_back(face(tank));
    p.push_back(pressWhenShown("WaterGunBtn", 1.0));
    p.push_back(waitUntil("the gun back on its tank", [] { return !gunInHand(Sight(engine::Runtime::current())); },
                          1.0));
    return p;
  }

  Memory& m_;
};

}  // namespace

std::unique_ptr<Loop> washLoop(Memory& memory) { return std::make_unique<Wash>(memory); }

}  // namespace app::autopilot
