// Cost of the physics step on a busy station, as a share of the 20 ms fixed step.
//
// The station: 10 cars (kinematic bodies with box colliders) driving the lane every step,
// 6 walking agents (capsules moved by their transforms, as navigation moves them), 60
// static colliders and 20 trigger zones that the cars and agents pass through, all on one
// ground box. Each benchmark reports ratio_to_fixed_step: its time per iteration divided
// by 0.020 s, the game time one step stands for.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;
constexpr double kFixedStepSeconds = 0.020;

class ContactCounter : public Component {
  GS_COMPONENT(ContactCounter)
 public:
  void OnTriggerEnter(Collider&) override { ++count; }
  void OnTriggerStay(Collider&) override { ++count; }
  void OnTriggerExit(Collider&) override { ++count; }
  long count = 0;
};
GS_NO_METHODS(ContactCounter)

BoxCollider* box(GameObject* go, Vec3 size, bool trigger) {
  auto* b = go->AddComponent<BoxCollider>();
  b->size = size;
  b->isTrigger = trigger;
  return b;
}

GameObject* place(const std::string& name, Vec3 pos) {
  GameObject* go = GameObject::Create(name);
  go->transform().setPosition(pos);
  return go;
}

struct Station {
  Runtime rt;
  std::vector<GameObject*> cars;
  std::vector<GameObject*> agents;
  std::vector<ContactCounter*> zones;
  CharacterBody* player = nullptr;
  float time = 0;

  Station() {
    box(place("Ground", {65, -0.5f, 95}), {120, 1, 120}, false);
    for (int i = 0; i < 59; ++i) {  // buildings, pumps, shelves, poles: 60 with the ground
      float x = 36 + static_cast<float>(i % 10) * 6.5f;
      float z = 100 + static_cast<float>(i / 10) * 5.0f;
      box(place("Static" + std::to_string(i), {x, 1, z}), {1.5f, 2, 1.5f}, false);
    }
    for (int i = 0; i < 20; ++i) {
      // Half along the car lane (x 60), half across the walkways.
      bool lane = i < 10;
      Vec3 pos = lane ? Vec3{60, 1, 62 + static_cast<float>(i) * 7} : Vec3{40 + static_cast<float>(i - 10) * 6, 1, 90};
      GameObject* z = place("Zone" + std::to_string(i), pos);
      box(z, {4, 2, 4}, true);
      zones.push_back(z->AddComponent<ContactCounter>());
    }
    for (int i = 0; i < 10; ++i) {
      GameObject* car = place("Car" + std::to_string(i), {60, 0.7f, 60 + static_cast<float>(i) * 7});
      car->setTag("Car");
      box(car, {1.8f, 1.4f, 4}, false);
      car->AddComponent<Rigidbody>()->isKinematic = true;
      GameObject* sensor = place("Sensor", {});
      sensor->transform().SetParent(&car->transform(), false);
      sensor->transform().setLocalPosition({0, 0, 3});
      box(sensor, {1.8f, 1, 2}, true);
      car->AddComponent<ContactCounter>();
      cars.push_back(car);
    }
    for (int i = 0; i < 6; ++i) {
      GameObject* a = place("Agent" + std::to_string(i), {});
      a->AddComponent<CapsuleCollider>();
      agents.push_back(a);
    }
    GameObject* p = place("Player", {50, 1.1f, 80});
    p->setTag("Player");
    player = p->AddComponent<CharacterBody>();
    moveActors();
    world().syncTransforms();
  }

  PhysicsWorld& world() { return rt.service<PhysicsWorld>(); }

  // Cars drive up the lane and wrap round; agents walk circles through the walkway zones.
  void moveActors() {
    time += static_cast<float>(kFixedStepSeconds);
    for (GameObject* car : cars) {
      Vec3 p = car->transform().position();
      p.z += 0.1f;
      if (p.z > 135) p.z -= 75;
      car->transform().setPosition(p);
    }
    for (size_t i = 0; i < agents.size(); ++i) {
      float a = time * 0.8f + static_cast<float>(i);
      agents[i]->transform().setPosition({52 + 12 * std::cos(a), 1, 90 + 3 * std::sin(a)});
    }
  }

  long contacts() const {
    long n = 0;
    for (auto* z : zones) n += z->count;
    return n;
  }
};

void report(benchmark::State& state, Clock::time_point start) {
  const double perIter = std::chrono::duration<double>(Clock::now() - start).count() /
                         double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["ratio_to_fixed_step"] = perIter / kFixedStepSeconds;
  state.counters["us_per_iteration"] = perIter * 1e6;
}

// One physics step: transforms in, Bullet step, trigger contacts out.
void BM_StationPhysicsStep(benchmark::State& state) {
  Station s;
  for (int i = 0; i < 50; ++i) {  // settle the player, fill the contact set
    s.moveActors();
    s.world().fixedStep(static_cast<float>(kFixedStepSeconds));
  }
  const long before = s.contacts();
  const auto start = Clock::now();
  for (auto _ : state) {
    s.moveActors();
    s.world().fixedStep(static_cast<float>(kFixedStepSeconds));
  }
  report(state, start);
  state.counters["contacts_per_step"] =
      double(s.contacts() - before) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["colliders"] = s.world().colliderCount();
}
BENCHMARK(BM_StationPhysicsStep);

// The aim ray the player casts every frame, in the same station.
void BM_AimRay(benchmark::State& state) {
  Station s;
  s.world().fixedStep(static_cast<float>(kFixedStepSeconds));
  RaycastHit hit;
  int hits = 0;
  const auto start = Clock::now();
  for (auto _ : state) {
    hits += Physics::Raycast({50, 1.6f, 80}, {0.3f, -0.1f, 1}, 30, LayerMask::Everything(), hit) ? 1 : 0;
  }
  benchmark::DoNotOptimize(hits);
  report(state, start);
}
BENCHMARK(BM_AimRay);

// The player's walk for one frame, as the touch controls ask for it.
void BM_PlayerMove(benchmark::State& state) {
  Station s;
  for (int i = 0; i < 20; ++i) s.world().fixedStep(static_cast<float>(kFixedStepSeconds));
  float dir = 1;
  int n = 0;
  const auto start = Clock::now();
  for (auto _ : state) {
    if (++n % 200 == 0) dir = -dir;  // back and forth along the walkway
    s.player->move({0.05f * dir, 0, 0});
  }
  report(state, start);
}
BENCHMARK(BM_PlayerMove);

}  // namespace

BENCHMARK_MAIN();
