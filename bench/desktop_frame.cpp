// Desktop frame time of the demo scene at 1280x720 (step, gather, draw, HUD, swap) against
// an empty frame (clear and swap only), in the same window. Read `ratio_to_empty`. Needs a
// display (run under xvfb-run); without one it says so and exits 0.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/core/session.h"
#include "bench/open_station.h"
#include "desktop/gl/gl.h"
#include "desktop/gl/renderer.h"
#include "desktop/gl/window.h"
#include "engine/input/input.h"
#include "engine/render/render_frame.h"
#include "engine/render/render_settings.h"
#include "engine/store/prefs_store.h"
#if GS_HAVE_DESKTOP_UI
#include "desktop/ui/ui_renderer.h"
#endif

namespace {

desktop::Window* g_window = nullptr;
desktop::GlRenderer* g_renderer = nullptr;
double g_emptySeconds = 0;

double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// glFinish makes the driver's work part of the frame; without it a software driver queues
// frames and the swap alone is timed.
void finishFrame() {
  g_window->swap();
  glFinish();
}

void BM_EmptyFrame(benchmark::State& state) {
  double total = 0;
  long frames = 0;
  for (auto _ : state) {
    double t0 = now();
    g_renderer->clear(1280, 720, engine::Color{0.2f, 0.3f, 0.4f, 1});
    finishFrame();
    total += now() - t0;
    ++frames;
  }
  g_emptySeconds = total / static_cast<double>(frames);
  state.counters["ms_per_frame"] = g_emptySeconds * 1e3;
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Steps and draws frames of a session until the benchmark stops; reports the frame time,
// draw calls and the ratio to the empty frame.
void drawFrames(benchmark::State& state, app::Session& s) {
  engine::Screen::setSize(1280, 720);
#if GS_HAVE_DESKTOP_UI
  desktop::UiRenderer ui;
  bool uiReady = ui.init(g_window->sdl(), g_window->glContext());
#endif
  engine::RenderFrame frame;
  double total = 0;
  long frames = 0;
  for (auto _ : state) {
    double t0 = now();
    s.frame(1.0f / 60.0f);
    s.account();
    engine::buildRenderFrame(frame, 1280, 720);
    g_renderer->render(frame);
#if GS_HAVE_DESKTOP_UI
    if (uiReady) ui.draw(1280, 720);
#endif
    finishFrame();
    total += now() - t0;
    ++frames;
  }
#if GS_HAVE_DESKTOP_UI
  if (uiReady) ui.shutdown();
#endif
  double perFrame = total / static_cast<double>(frames);
  state.counters["ms_per_frame"] = perFrame * 1e3;
  state.counters["draw_calls"] = g_renderer->counters().drawCalls;
  if (g_emptySeconds > 0) state.counters["ratio_to_empty"] = perFrame / g_emptySeconds;
}

void BM_DemoSceneFrame(benchmark::State& state) {
  app::Options o;
  o.scene = "Demo";
  o.seed = 1;
  auto started = app::Session::start(o, engine::PrefsStore::inMemory());
  if (!started.session) {
    state.SkipWithError(started.error.c_str());
    return;
  }
  drawFrames(state, *started.session);
}
BENCHMARK(BM_DemoSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The open station from the player's start, at the pause menu's three quality choices
// (0 low, 1 high, 2 ultra, as stored), which the station applies at its start; by day, and
// by night with the lamps on (second argument 1).
void BM_StationFrame(benchmark::State& state) {
  app::Options o = bench::openStation(false, {{"QualitySelet", static_cast<int>(state.range(0))},
                                              {"WeatherSelect", static_cast<int>(state.range(1))}});
  auto started = app::Session::start(o, engine::PrefsStore::inMemory());
  if (!started.session) {
    state.SkipWithError(started.error.c_str());
    return;
  }
  started.session->frame(1.0f / 60.0f);  // the station's start applies the choice
  state.SetLabel(std::string(engine::QualitySettings::levelName(engine::QualitySettings::GetQualityLevel())) +
                 (state.range(1) ? ", night" : ", day"));
  drawFrames(state, *started.session);
}
BENCHMARK(BM_StationFrame)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  desktop::Window window;
  desktop::WindowOptions wo;
  wo.resizable = false;
  std::string error;
  if (!window.open(wo, error)) {
    std::printf("bench_desktop_frame: skipped: %s (run under xvfb-run -a)\n", error.c_str());
    return 0;
  }
  desktop::GlRenderer renderer;
  if (!renderer.init(error)) {
    std::printf("bench_desktop_frame: skipped: %s\n", error.c_str());
    return 0;
  }
  g_window = &window;
  g_renderer = &renderer;
  std::printf("video driver: %s, vsync: %s\n", window.driver(), window.vsync() ? "on" : "off");
  SDL_GL_SetSwapInterval(0);  // time the work, not the display
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  renderer.shutdown();
  window.close();
  SDL_Quit();
  return 0;
}
