// Navigation costs against the 16.7 ms frame budget of a 60 Hz frame: building the mesh of
// a station-sized ground (65 x 55 m, 40 boxes) when its scene starts, a frame of six
// walking agents, and the guide line's path query across the ground.
// Read `ratio_to_frame`: time per iteration / 16.7 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/core/engine.h"
#include "engine/nav/nav_markers.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_world.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameBudgetNs = 1e9 / 60.0;
constexpr float kFrame = 1.0f / 60.0f;
// The forecourt's extent.
constexpr float kMinX = 35, kMaxX = 100, kMinZ = 75, kMaxZ = 130;

// Ground and 40 boxes on a jittered 8 x 5 grid (pumps, shelves, bins, machines), some turned,
// with lanes left between them.
void buildStation() {
  engine::Random::seed(7);
  auto* ground = engine::GameObject::Create("forecourt");
  ground->transform().setPosition({(kMinX + kMaxX) / 2, -0.1f, (kMinZ + kMaxZ) / 2});
  ground->AddComponent<engine::NavWalkable>()->size = {kMaxX - kMinX, 0.2f, kMaxZ - kMinZ};
  const float cellX = (kMaxX - kMinX) / 8, cellZ = (kMaxZ - kMinZ) / 5;
  for (int i = 0; i < 40; ++i) {
    const float cx = kMinX + cellX * (i % 8 + 0.5f) + engine::Random::Range(-1.5f, 1.5f);
    const float cz = kMinZ + cellZ * (i / 8 + 0.5f) + engine::Random::Range(-2.0f, 2.0f);
    const engine::Vec3 size{engine::Random::Range(1.0f, 4.0f), engine::Random::Range(1.0f, 3.0f),
                            engine::Random::Range(1.0f, 3.5f)};
    auto* go = engine::GameObject::Create("box");
    go->transform().setPosition({cx, size.y / 2, cz});
    go->transform().setEulerAngles({0, float(engine::Random::Range(0, 4) * 30), 0});
    go->AddComponent<engine::NavObstacle>()->size = size;
  }
}

engine::Vec3 randomSpot() {
  return {engine::Random::Range(kMinX + 1, kMaxX - 1), 0,
          engine::Random::Range(kMinZ + 1, kMaxZ - 1)};
}

// A customer that heads for a new spot whenever it gets where it was going.
class Wanderer : public engine::Component {
  GS_COMPONENT(Wanderer)
 public:
  engine::NavMeshAgent* agent = nullptr;
  long legs = 0;
  void Update() override {
    if (agent->hasPath()) return;
    agent->SetDestination(randomSpot());
    ++legs;
  }
};
GS_NO_METHODS(Wanderer)

class LoopTimer {
 public:
  LoopTimer() : start_(Clock::now()) {}
  void report(benchmark::State& state) const {
    const double perIter = std::chrono::duration<double, std::nano>(Clock::now() - start_).count() /
                           double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["ratio_to_frame"] = perIter / kFrameBudgetNs;
  }

 private:
  Clock::time_point start_;
};

void BM_StationMeshBuild(benchmark::State& state) {
  engine::Runtime rt;
  buildStation();
  auto& world = rt.service<engine::NavMeshWorld>();
  LoopTimer timer;
  for (auto _ : state)
    if (!world.build()) state.SkipWithError("the station's mesh did not build");
  timer.report(state);
  state.counters["polygons"] = world.polygonCount();
}
BENCHMARK(BM_StationMeshBuild)->Unit(benchmark::kMillisecond);

// One whole frame of the runtime with six agents walking across the station.
void BM_SixAgentsFrame(benchmark::State& state) {
  engine::Runtime rt;
  buildStation();
  rt.service<engine::NavMeshWorld>().build();
  std::vector<Wanderer*> walkers;
  for (int i = 0; i < 6; ++i) {
    auto* go = engine::GameObject::Create("customer");
    go->transform().setPosition(randomSpot());
    auto* w = go->AddComponent<Wanderer>();
    w->agent = go->AddComponent<engine::NavMeshAgent>();
    walkers.push_back(w);
  }
  rt.stepFrames(10, kFrame);
  LoopTimer timer;
  for (auto _ : state) rt.step(kFrame);
  timer.report(state);
  long legs = 0;
  for (auto* w : walkers) legs += w->legs;
  state.counters["legs_walked"] = double(legs);
}
BENCHMARK(BM_SixAgentsFrame)->Unit(benchmark::kMicrosecond);

// The guide line asks for a path from the player to its target every frame.
void BM_GuidePathQuery(benchmark::State& state) {
  engine::Runtime rt;
  buildStation();
  rt.service<engine::NavMeshWorld>().build();
  engine::NavPath path;
  LoopTimer timer;
  for (auto _ : state) {
    if (!engine::NavMesh::CalculatePath({kMinX + 1, 0, kMinZ + 1}, {kMaxX - 1, 0, kMaxZ - 1}, path))
      state.SkipWithError("no path across the station");
    benchmark::DoNotOptimize(path.corners.data());
  }
  timer.report(state);
  state.counters["corners"] = double(path.corners.size());
}
BENCHMARK(BM_GuidePathQuery)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
