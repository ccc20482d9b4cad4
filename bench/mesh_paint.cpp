// Cost of one brush stroke on a car body's 256 x 256 dirt mask, with the washed fraction
// brought up to date, against the 20 ms physics step. The stroke is a jet's frame: a soft
// band of 0.3 m radius from the last hit to this one. Read `ratio_to_step`; well under 0.05
// leaves the frame to everything else.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "kits/mesh_paint/box_atlas.h"
#include "kits/mesh_paint/paint_mask.h"

namespace {

constexpr double kStepSeconds = 0.020;

void BM_StrokeAndWashedFraction(benchmark::State& state) {
  const engine::Vec3 lo{-1, 0, -2.1f}, hi{1, 1.73f, 2.1f};
  kits::BoxAtlas atlas = kits::BoxAtlas::Layout(lo, hi, 256, 256, {true, true, true, false, true, true});
  kits::PaintMask mask(256, 256);
  for (int f = 0; f < kits::BoxAtlas::kFaceCount; ++f)
    if (atlas.has(f)) mask.countRect(atlas.tiles[f]);
  const int face = kits::BoxAtlas::Face::NegX;
  const float radius = 0.3f * atlas.texelsPerMetre;
  double total = 0;
  long strokes = 0;
  float fraction = 0;
  float t = 0;
  for (auto _ : state) {
    // A sweep up and down the side, 20 ms apart; cleared now and then so it keeps painting.
    if (strokes % 400 == 0) mask.clear();
    engine::Vec3 a{-1, 0.8f + 0.5f * std::sin(t * 5), 1.9f * std::sin(t)};
    t += 0.02f;
    engine::Vec3 b{-1, 0.8f + 0.5f * std::sin(t * 5), 1.9f * std::sin(t)};
    auto t0 = std::chrono::steady_clock::now();
    mask.paintStroke(atlas.project(a, face), atlas.project(b, face), radius, 0.5f, atlas.tiles[face]);
    fraction = mask.changedFraction();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    benchmark::DoNotOptimize(fraction);
    ++strokes;
  }
  double perStroke = strokes ? total / static_cast<double>(strokes) : 0;
  state.counters["us_per_stroke"] = perStroke * 1e6;
  state.counters["ratio_to_step"] = perStroke / kStepSeconds;
}
BENCHMARK(BM_StrokeAndWashedFraction)->Unit(benchmark::kMicrosecond);

// The same fraction by scanning the mask, which a frame must not do.
void BM_FullScanForComparison(benchmark::State& state) {
  kits::PaintMask mask(256, 256);
  mask.countRect(mask.whole());
  mask.paintDisc({128, 128}, 40, 0.5f, mask.whole());
  for (auto _ : state) benchmark::DoNotOptimize(mask.recount());
}
BENCHMARK(BM_FullScanForComparison)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
