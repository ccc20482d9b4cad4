// Saved progress costs per frame: the HUD's reads and the end-of-frame commit.
//
// Each store benchmark also reports ratio_to_map: its time per iteration divided by the
// time of the same number of look-ups in a plain std::unordered_map<std::string, int>,
// measured once in the same process. BM_MapLookups shows that baseline on its own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/store/prefs.h"
#include "engine/store/prefs_store.h"

namespace {

using Clock = std::chrono::steady_clock;

// What the HUD and the station's managers read each frame.
const char* const kHudKeys[] = {"Coins",     "rp",    "level",  "petrol",
                                "shopstock", "Trash", "Handle", "AllTask",
                                "WaterModeUnlock", "currentstock", "QualitySelet", "FirstTimeCar"};
constexpr int kHudReads = static_cast<int>(std::size(kHudKeys));
// A busy frame: a sale pays coins and reputation and takes stock.
const char* const kChangedKeys[] = {"Coins", "rp", "shopstock"};
constexpr int kChanged = static_cast<int>(std::size(kChangedKeys));

// The baseline: the HUD's keys in a plain map, read as the HUD reads them.
struct BaselineMap {
  std::vector<std::string> keys = std::vector<std::string>(std::begin(kHudKeys), std::end(kHudKeys));
  std::unordered_map<std::string, int> map;
  BaselineMap() {
    for (std::size_t i = 0; i < keys.size(); ++i) map[keys[i]] = static_cast<int>(i);
  }
  int readAll() const {
    int sum = 0;
    for (const auto& k : keys) {
      benchmark::DoNotOptimize(k.data());
      sum += map.find(k)->second;
    }
    return sum;
  }
};

// Nanoseconds for one look-up in the baseline map, best of a few runs to shed noise.
double measureMapLookupNs() {
  const BaselineMap baseline;
  constexpr int kRounds = 200000;
  double best = 1e300;
  for (int run = 0; run < 5; ++run) {
    int sum = 0;
    const auto t0 = Clock::now();
    for (int r = 0; r < kRounds; ++r) sum += baseline.readAll();
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(sum);
    best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count() /
                              (double(kRounds) * double(baseline.keys.size())));
  }
  return best;
}

double mapLookupNs() {
  static const double ns = measureMapLookupNs();
  return ns;
}

// Times the benchmark's own loop, so the ratio does not depend on how the library reports.
class LoopTimer {
 public:
  LoopTimer() : start_(Clock::now()) {}
  void report(benchmark::State& state, int lookups) const {
    const double perIter =
        std::chrono::duration<double, std::nano>(Clock::now() - start_).count() /
        double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["ratio_to_map"] = perIter / (lookups * mapLookupNs());
    state.counters["ns_per_frame"] = perIter;
  }

 private:
  Clock::time_point start_;
};

// Runs `body` on a store on a fresh file, then removes the file; a store that does not
// open skips the benchmark.
template <class Body>
void onStoreFile(benchmark::State& state, const engine::StoreTiming& timing, Body body) {
  const auto dir = std::filesystem::temp_directory_path() / ("gs-bench-store-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  {
    auto opened = engine::PrefsStore::open(dir / "progress.db", timing);
    if (!opened.store) {
      state.SkipWithError(opened.message.c_str());
      return;
    }
    body(*opened.store);
  }
  std::filesystem::remove_all(dir);
}

// The HUD's keys saved once, as a station that has been played has them.
void writeHudKeys(engine::PrefsStore& store) {
  for (const char* k : kHudKeys) store.SetInt(k, 1);
  store.commit();
}

void BM_MapLookups(benchmark::State& state) {
  const BaselineMap baseline;
  for (auto _ : state) benchmark::DoNotOptimize(baseline.readAll());
  state.SetLabel("12 look-ups, the HUD frame's count");
}
BENCHMARK(BM_MapLookups);

// Through the facade with literal keys, exactly as game code reads.
void BM_HudFrameReads(benchmark::State& state) {
  auto store = engine::PrefsStore::inMemory();
  for (int i = 0; i < 200; ++i) store->SetInt("pictureunlock" + std::to_string(i), i);
  for (const char* k : kHudKeys) store->SetInt(k, 1);
  store->commit();
  engine::Prefs::install(store.get());
  LoopTimer timer;
  for (auto _ : state) {
    int sum = 0;
    for (const char* k : kHudKeys) {
      benchmark::DoNotOptimize(k);
      sum += engine::Prefs::GetInt(k);
    }
    benchmark::DoNotOptimize(sum);
  }
  timer.report(state, kHudReads);
  engine::Prefs::install(nullptr);
}
BENCHMARK(BM_HudFrameReads);

// A frame that changed a few keys: the writes and the one commit on a real file.
void BM_FrameCommit(benchmark::State& state) {
  onStoreFile(state, {}, [&](engine::PrefsStore& store) {
    writeHudKeys(store);
    std::int32_t n = 0;
    LoopTimer timer;
    for (auto _ : state) {
      ++n;
      for (const char* k : kChangedKeys) store.SetInt(k, n);
      if (!store.commit()) state.SkipWithError("commit failed");
    }
    timer.report(state, kChanged);
    state.SetLabel("3 changed keys; ratio is to 3 map look-ups");
  });
}
BENCHMARK(BM_FrameCommit);

// The common frame: nothing changed, so the commit must be free.
void BM_IdleFrameCommit(benchmark::State& state) {
  onStoreFile(state, {}, [&](engine::PrefsStore& store) {
    writeHudKeys(store);
    LoopTimer timer;
    for (auto _ : state) {
      store.SetInt("Coins", 1);  // the HUD's clamp writing back an unchanged value
      benchmark::DoNotOptimize(store.commit());
    }
    timer.report(state, 1);
    state.SetLabel("ratio is to 1 map look-up");
  });
}
BENCHMARK(BM_IdleFrameCommit);

// A second of play at 60 frames, each changing a few keys, with the clock the store reads
// stepped by the frame: the frames' commits on the game's thread, and the one sync the
// worker makes for that second. Reports both, and the sync's cost as a share of the second.
void BM_SecondOfPlayWithItsSync(benchmark::State& state) {
  std::int64_t now = 0;
  engine::StoreTiming timing;
  timing.nowMs = [&now] { return now; };
  onStoreFile(state, timing, [&](engine::PrefsStore& store) {
    writeHudKeys(store);
    store.waitForDisk();
    std::int32_t n = 0;
    double commitNs = 0, syncNs = 0;
    std::uint64_t frames = 0;
    const std::uint64_t syncsBefore = store.syncsDone();
    for (auto _ : state) {
      const auto t0 = Clock::now();
      for (int f = 0; f < 60; ++f) {
        now += 1000 / 60 + 1;
        ++n;
        for (const char* k : kChangedKeys) store.SetInt(k, n);
        if (!store.commit()) state.SkipWithError("commit failed");
      }
      const auto t1 = Clock::now();
      store.waitForDisk();  // the worker's sync for this second
      const auto t2 = Clock::now();
      commitNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
      syncNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
      frames += 60;
    }
    const double seconds = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["commit_ns_per_frame"] = commitNs / double(std::max<std::uint64_t>(frames, 1));
    state.counters["commit_ratio_to_map"] = commitNs / double(std::max<std::uint64_t>(frames, 1)) / (kChanged * mapLookupNs());
    state.counters["sync_us_per_second"] = syncNs / 1000.0 / seconds;
    state.counters["syncs_per_second"] = double(store.syncsDone() - syncsBefore) / seconds;
    state.SetLabel("60 frames of 3 changed keys, then the worker's sync");
  });
}
BENCHMARK(BM_SecondOfPlayWithItsSync)->Iterations(30);

// What the worker does once a second: a second's frames copied from the log into the file,
// both synced. Timed here on the calling thread to show its cost, which the game's thread
// never pays.
void BM_SyncOfASecond(benchmark::State& state) {
  onStoreFile(state, {}, [&](engine::PrefsStore& store) {
    std::int32_t n = 0;
    double syncNs = 0;
    for (auto _ : state) {
      state.PauseTiming();
      for (int f = 0; f < 60; ++f) {
        ++n;
        for (const char* k : kChangedKeys) store.SetInt(k, n);
        store.commit();
      }
      store.waitForDisk();
      state.ResumeTiming();
      const auto t0 = Clock::now();
      store.SetInt("Coins", -n);
      store.Save();  // commit and checkpoint, waiting for the disk
      syncNs += std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
    }
    const double iters = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["sync_us"] = syncNs / 1000.0 / iters;
    state.counters["share_of_a_second"] = syncNs / iters / 1e9;
    state.SetLabel("the once-a-second sync, on the worker in play");
  });
}
BENCHMARK(BM_SyncOfASecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
