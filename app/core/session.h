// One run of the game: the store opened and installed, the scenes registered, the first
// scene loaded, frames stepped, and everything flushed at the end.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/options.h"
#include "app/core/run_device_clock.h"
#include "engine/core/runtime.h"
#include "engine/store/prefs_store.h"
#include "engine/store/slot_switch.h"

namespace app {

class Session {
 public:
  struct StartResult {
    std::unique_ptr<Session> session;
    std::string error;  // why the run cannot start; exit code 2 or 1
    int exitCode = 0;
  };
  // `store` may be given (tests); otherwise the file under the data folder is opened.
  static StartResult start(const Options& options, std::unique_ptr<engine::PrefsStore> store = nullptr);
  ~Session();

  engine::Runtime& runtime() { return *runtime_; }
  engine::PrefsStore& store() { return *store_; }
  const Options& options() const { return options_; }

  // One frame; input fed before it counts as this frame's presses. A slot request the frame
  // made is carried out after it.
  void frame(float realDeltaSeconds);
  // Seconds of play so far: game time, plus real time while the game is paused.
  double elapsed() const { return engine::toSeconds(elapsed_); }
  bool finished() const;
  void account();
  void shutdown();
  // Ends a run refused before its first frame: nothing it changed in the store is written.
  void abandon();
  // After shutdown: why progress did not all reach the disk; empty when it did. A run that
  // ends with this set must exit non-zero.
  const std::string& unsaved() const { return unsaved_; }
  // Runs once, first thing in shutdown, while the scene is still there (the state dump).
  void atShutdown(std::function<void(Session&)> fn) { atShutdown_.push_back(std::move(fn)); }

 private:
  Session() = default;
  void tendSlots();
  void carryOut(engine::SlotSwitch::Request& request);
  void refreshSlots(const std::vector<std::string>& intKeys);
  void stampLastPlayed();

  Options options_;
  std::unique_ptr<engine::PrefsStore> store_;
  std::filesystem::path dataDir_;
  std::unique_ptr<engine::SlotSwitch> slots_;  // none when a test gave the store
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<RunDeviceClock> deviceClock_;
  engine::Micros elapsed_ = 0;
  bool shut_ = false;
  std::string unsaved_;
  std::vector<std::function<void(Session&)>> atShutdown_;
};

// The headless loop: fixed frame time, as fast as the machine allows. 1 when progress
// could not all be saved at the end.
int runHeadless(Session& session, float frameSeconds = 1.0f / 60.0f);

}  // namespace app
