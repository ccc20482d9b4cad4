// Runs a play script in game time, one frame at a time, before any component's Update: each
// command walks or turns the player, moves the UI's scripted pointer or presses keys the
// way a person would. Problems met on the way are printed as "script:LINE: ..." notes and
// the script goes on; only a scene that never comes, or a name that no scene had, stops it.
// Waits count game time, and real time while the game is paused (as --seconds does), so a
// script can pause, wait and resume. Without a window a `screenshot` is skipped with a note.
//
// A walk that ends farther than kReachTolerance from its goal (from the object's bounds for
// `walk-to-object`) stops the script with "could not reach ... (stopped at X Z)" and exit
// code 1: what follows it would run from the wrong spot.
//
// Names are checked twice. When the script is attached, walking and facing need the player
// in the scene then loaded, a name used before the first `scene` command that belongs to
// one of its objects (inactive ones count) must be a button for `press` and `hold`, and a
// `scene` or `key` name must exist anywhere in the script. Object names are checked again
// when their line runs, so a line may name an object the scene creates later (a car); after
// a scene change the new scene's names join the known ones, and a name is only reported
// when it is missing at that point and no scene so far had it.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/script/player_driver.h"
#include "app/script/script.h"
#include "engine/core/handle.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/selectable.h"

namespace app {

// Writes the frame just drawn to a PNG file; false with `error` set when it cannot.
using ScreenshotWriter = std::function<bool(const std::filesystem::path& file, std::string& error)>;

struct ScriptRunSettings {
  bool window = false;            // frames are drawn, so `screenshot` can be served
  std::optional<double> seconds;  // --seconds: a shorter script leaves the run going until then
  std::FILE* echo = stderr;       // notes are printed here too; null keeps them only
};

class ScriptRunner {
 public:
  static constexpr double kSceneWaitSeconds = 60.0;
  // Metres (seen from above) a walk may end from its goal and still count as arrived.
  static constexpr float kReachTolerance = 1.0f;
  // Frames a screenshot waits to be drawn before it is given up.
  static constexpr int kScreenshotFrames = 120;

  ScriptRunner(std::vector<ScriptCommand> commands, ScriptRunSettings settings);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Checks the script against the runtime's current scene and hooks it into the frames.
  // Empty when it can run; otherwise "script:LINE: reason" and nothing was hooked.
  std::string attach(engine::Runtime& rt);

  // Past the last command, or stopped.
  bool finished() const { return finished_; }
  // 0 when the script ran to its end (notes or not); 1 when a walk stopped short or a
  // scene it waited for never came; 2 when it named something that no scene had.
  int exitCode() const { return exitCode_; }
  const std::vector<std::string>& notes() const { return notes_; }
  // Seconds on the script clock: game time, and real time while the game is paused.
  double clockSeconds() const { return engine::toSeconds(clock_); }

  // The windowed loop calls this after drawing each frame: a `screenshot` waiting for a
  // picture gets this one.
  static void serveScreenshot(engine::Runtime& rt, const ScreenshotWriter& write);

  // One frame of the script (the runtime's early update calls it).
  void frame();

 private:
  enum class Step { Busy, Next, NextFrame };  // NextFrame: done, the next command waits a frame
  struct Current {
    bool started = false;
    engine::Micros since = 0;
    engine::Handle<engine::ui::Selectable> held;
    engine::Vec3 goal{};
    engine::Handle<engine::GameObject> walkTarget;  // for walk-to-object: judged by its bounds
    engine::Key key = engine::Key::Unknown;
    engine::GamepadButton button = engine::GamepadButton::Count;
    int frames = 0;
    engine::Vec2 looked{};  // degrees turned so far by a `look`
  };

  void begin();  // the current command starts now
  Step run(const ScriptCommand& c);
  Step walk(const ScriptCommand& c);
  Step face(const ScriptCommand& c);
  Step look(const ScriptCommand& c);
  Step waitFor(const ScriptCommand& c);
  Step press(const ScriptCommand& c, bool hold);
  Step key(const ScriptCommand& c);
  Step pad(const ScriptCommand& c);
  Step screenshot(const ScriptCommand& c);
  Step scene(const ScriptCommand& c);
  // A name missing now: a note when some scene had it, else the script stops.
  Step missing(const ScriptCommand& c, bool button);
  std::string check(const ScriptCommand& c, bool firstScene) const;
  void learnScene();
  void note(const ScriptCommand& c, const std::string& text);
  void stop(int code);
  void end();

  std::vector<ScriptCommand> commands_;
  ScriptRunSettings settings_;
  engine::Runtime* rt_ = nullptr;
  size_t pc_ = 0;
  Current cur_;
  PlayerDriver driver_;
  engine::Micros clock_ = 0;
  int sceneId_ = 0;
  std::set<std::string, std::less<>> known_;
  std::set<std::string, std::less<>> knownButtons_;
  std::vector<std::string> notes_;
  bool finished_ = false;
  int exitCode_ = 0;

  // A screenshot asked and not yet written.
  std::optional<std::filesystem::path> shotPending_;
  std::optional<std::string> shotResult_;  // empty string: written; else the error
};

}  // namespace app
