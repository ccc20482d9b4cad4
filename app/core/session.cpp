// Session start-up and the headless loop.
#include "app/core/session.h"

#include <array>
#include <cstdio>
#include <ctime>

#include "app/core/platform_services.h"
#include "app/core/store_committer.h"
#include "engine/audio/clips.h"
#include "engine/nav/nav_mesh_world.h"
#include "engine/core/log.h"
#include "engine/core/printable.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/store/data_dir.h"
#include "engine/store/prefs.h"
#include "engine/store/save_slots.h"
#include "kits/web/addresses.h"
#include "scenes/registry.h"

namespace app {

// Builds a run, steps it frame by frame, changes save slots between frames and takes it all down
// again. Engine code reaches the store, the device clock and the slot switch through installed
// pointers to objects the Session owns, so each is installed before the scene loads and
// uninstalled around its release. The runtime always ends before the store closes, because
// components may still write progress as they end. The caller alternates frame and account until
// finished says so, then calls shutdown and reads unsaved.
Session::StartResult Session::start(const Options& options, std::unique_ptr<engine::PrefsStore> store) {
  StartResult r;
  std::unique_ptr<Session> s(new Session());
  s->options_ = options;
  // Everything that can refuse the run is checked before the store is touched.
  engine::Random::seed(options.seed.value_or(20261223));
  s->runtime_ = std::make_unique<engine::Runtime>();
  // The clock keeps a reference to the runtime, so the runtime has to exist first.
  s->deviceClock_ = std::make_unique<RunDeviceClock>(
      options.deviceTime.value_or(engine::SystemDeviceClock().utcNowMicros()), *s->runtime_);
  engine::DeviceClock::install(s->deviceClock_.get());
  if (!options.timeUrl.empty()) web::SetAddress("time", options.timeUrl);
  s->runtime_->service<StoreCommitter>();
  if (!configureAds(*s->runtime_, options, r.error)) {
    r.exitCode = 2;
    s->shutdown();
    return r;
  }
  scenes::registerScenes(*s->runtime_);
  std::string first = options.scene.empty() ? scenes::firstSceneName() : options.scene;
  if (!s->runtime_->hasScene(first)) {
    std::string known;
    for (auto& n : s->runtime_->sceneNames()) known += (known.empty() ? "" : ", ") + n;
    r.error = "--scene: there is no scene named '" + engine::printable(first) + "' (scenes: " + known + ")";
    r.exitCode = 2;
    // The rest is undone when s goes out of scope: its destructor runs shutdown, which uninstalls
    // the clock and, having no store yet, saves nothing.
    s->runtime_.reset();
    return r;
  }
  if (!store) {
    std::filesystem::path dir = options.dataDir ? *options.dataDir : engine::defaultDataDir();
    // The slot asked for or picked last; the single store of before becomes slot 1 once.
    std::string slotProblem;
    const int slot = engine::startSlots(dir, options.profile, &slotProblem);
    // Only a warning: the run goes on with the slot that was returned.
    if (!slotProblem.empty()) std::fprintf(stderr, "gas-station: %s\n", slotProblem.c_str());
    auto opened = engine::PrefsStore::open(engine::slotFile(dir, slot));
    if (!opened.store) {
      r.error = opened.message;
      r.exitCode = 1;
      s->runtime_.reset();
      return r;
    }
    store = std::move(opened.store);
    // Waits until the store is open, so a run refused above leaves the last crash report for the
    // next one to announce.
    startCrashReports(dir);
    s->dataDir_ = dir;
    s->slots_ = std::make_unique<engine::SlotSwitch>(slot);
    engine::SlotSwitch::install(s->slots_.get());
    // Sounds made and navigation meshes built once are kept beside the progress, so the
    // next start reads them.
    engine::audio::Clips::setDiskCacheFolder(dir / "sound-cache");
    engine::NavMeshWorld::setDiskCacheFolder(dir / "nav-cache");
  } else {
    engine::audio::Clips::setDiskCacheFolder({});
    engine::NavMeshWorld::setDiskCacheFolder({});
  }
  s->store_ = std::move(store);
  // Has to precede loadSceneNow, as do the --pref values below, so the first scene already starts
  // from them.
  engine::Prefs::install(s->store_.get());
  s->stampLastPlayed();
  // Held in memory until the first frame's commit, so a script refused after the scene is
  // built leaves the file as it was.
  for (const PrefWrite& w : options.prefs) {
    switch (w.kind) {
      case PrefWrite::Kind::Int: s->store_->SetInt(w.key, w.i); break;
      case PrefWrite::Kind::Float: s->store_->SetFloat(w.key, w.f); break;
      case PrefWrite::Kind::Text: s->store_->SetString(w.key, w.text); break;
    }
  }
  s->runtime_->loadSceneNow(first);
  r.session = std::move(s);
  return r;
}

void Session::abandon() {
  // Must come first, since shutdown saves whatever the store still holds.
  if (store_) store_->abandonChanges();
  shutdown();
}

Session::~Session() { shutdown(); }

void Session::frame(float realDeltaSeconds) {
  runtime_->step(realDeltaSeconds);
  engine::Input::endFrame();
  // Last in the frame, because a slot change unloads the scene and must not do so while step is
  // still running its components.
  tendSlots();
}

void Session::stampLastPlayed() {
  // What the slot list shows as "last played"; the app, not the game, reads the clock.
  if (!slots_) return;
  const std::time_t now = std::time(nullptr);
  char stamp[32];
  if (std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M", std::localtime(&now)) > 0)
    store_->SetString(engine::kLastPlayedKey, stamp);
}

void Session::tendSlots() {
  if (!slots_ || shut_) return;
  // Requests go before refreshes, so a list asked for in the same frame already shows the deletion
  // or switch.
  if (auto request = slots_->takeRequest()) carryOut(*request);
  if (auto keys = slots_->takeRefresh()) refreshSlots(*keys);
}

void Session::refreshSlots(const std::vector<std::string>& intKeys) {
  std::array<engine::SlotSummary, engine::kSlotCount> all;
  // Slots count from 1 and the array from 0, so slot 3 lands at index 2. The slot in play is
  // summarized from its open store, which may hold changes its file lacks.
  for (int slot = 1; slot <= engine::kSlotCount; ++slot)
    all[static_cast<size_t>(slot - 1)] = slot == slots_->current() ? engine::summarize(*store_, intKeys)
                                                                   : engine::readSlot(dataDir_, slot, intKeys);
  slots_->refreshed(std::move(all));
}

void Session::carryOut(engine::SlotSwitch::Request& request) {
  const int current = slots_->current();
  std::string problem;
  // A request that opens nothing is a plain deletion. One naming the slot in play is ignored, as
  // its store is open.
  if (!request.open) {
    if (request.slot != current && !engine::deleteSlot(dataDir_, request.slot, &problem) && !problem.empty())
      slots_->failed("slot " + std::to_string(request.slot) + " was not deleted: " + problem);
    return;
  }
  // Another slot opens before the one in play closes, so a refusal leaves the game as it was.
  std::unique_ptr<engine::PrefsStore> next;
  if (request.slot != current) {
    if (request.remove) engine::deleteSlot(dataDir_, request.slot, &problem);
    auto opened = engine::PrefsStore::open(engine::slotFile(dataDir_, request.slot));
    if (!opened.store) {
      slots_->failed("slot " + std::to_string(request.slot) + " cannot be played: " + opened.message);
      return;
    }
    if (!opened.message.empty()) std::fprintf(stderr, "gas-station: %s\n", opened.message.c_str());
    next = std::move(opened.store);
  }
  // Read before the unload; it is the scene to return to when saving fails or the request names
  // none.
  const std::string back = runtime_->activeSceneName();
  runtime_->unloadSceneNow();  // components end under the store they read
  // Saved after the unload, so what components write while ending still goes to the old slot.
  store_->Save();
  if (store_->dirty()) {
    // Closing now would lose play: stay, and keep trying as every frame does.
    slots_->failed("progress could not be saved (" + store_->writeError() + "); stayed in slot " +
                   std::to_string(current));
    runtime_->loadSceneNow(back);
    return;
  }
  engine::Prefs::install(nullptr);
  store_.reset();  // the file closes and its lock goes
  // No next store means the request was for the slot in play, which can be deleted and reopened
  // only now that its file is closed.
  if (!next) {
    if (request.remove && !engine::deleteSlot(dataDir_, request.slot, &problem) && !problem.empty())
      std::fprintf(stderr, "gas-station: slot %d was not deleted: %s\n", request.slot, problem.c_str());
    auto opened = engine::PrefsStore::open(engine::slotFile(dataDir_, request.slot));
    if (!opened.store) {
      // Nothing to play on: the run ends, saying why.
      unsaved_ = opened.message;
      // Keeps store_ and Prefs valid until the quit is noticed; with unsaved_ set, the run exits
      // non-zero.
      store_ = engine::PrefsStore::inMemory();
      engine::Prefs::install(store_.get());
      runtime_->requestQuit();
      return;
    }
    next = std::move(opened.store);
  }
  store_ = std::move(next);
  engine::Prefs::install(store_.get());
  slots_->opened(request.slot);
  std::string remembered;
  if (!engine::rememberSlot(dataDir_, request.slot, &remembered))
    std::fprintf(stderr, "gas-station: %s\n", remembered.c_str());
  stampLastPlayed();
  // Runs with the new store installed but no scene loaded, so anything it writes is there when the
  // scene starts.
  if (request.then) request.then();
  runtime_->loadSceneNow(request.scene.empty() ? back : request.scene);
}

void Session::account() {
  const engine::Clock& c = runtime_->clock();
  // Paused frames have no game time, so their real time counts instead and --seconds still ends a
  // run left on a pause screen. At 1/60 s a frame, each paused frame adds about 16.7 ms.
  elapsed_ += c.frameDelta > 0 ? c.frameDelta : c.unscaledFrameDelta;
}

bool Session::finished() const {
  if (runtime_->quitRequested()) return true;
  return options_.seconds && elapsed() >= *options_.seconds;
}

void Session::shutdown() {
  if (shut_) return;
  // Set before the callbacks, so a repeated call, from one of them, from main or from the
  // destructor, returns at once.
  shut_ = true;
  if (runtime_)
    for (auto& fn : atShutdown_) fn(*this);
  atShutdown_.clear();
  runtime_.reset();  // components end while the store is still installed
  if (deviceClock_) engine::DeviceClock::install(nullptr);
  deviceClock_.reset();
  if (store_) {
    store_->Save();
    // Still dirty after Save means changes were never written. Clean but with an error is the
    // milder case, so the message only says they may be lost. With neither, a reason left by a
    // failed slot change stays.
    if (store_->dirty())
      unsaved_ = "progress could not be saved to " + engine::printable(store_->path().string(), 200) + ": " +
                 store_->writeError() + "; the changes since the last save are lost";
    else if (!store_->writeError().empty())
      unsaved_ = "progress at " + engine::printable(store_->path().string(), 200) + " is " +
                 store_->writeError() + "; the last moments of play may be lost";
  }
  engine::Prefs::install(nullptr);
  if (slots_ && engine::SlotSwitch::installed() == slots_.get()) engine::SlotSwitch::install(nullptr);
}

int runHeadless(Session& session, float frameSeconds) {
  // Tested before the first frame, so --seconds 0 runs none.
  while (!session.finished()) {
    session.frame(frameSeconds);
    session.account();
  }
  session.shutdown();
  return session.unsaved().empty() ? 0 : 1;
}

}  // namespace app
