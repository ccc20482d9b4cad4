// --script on a session: the file read and parsed before the run starts, then checked
// against the first scene and run in the session's frames.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/session.h"
#include "app/script/script_runner.h"

namespace app {

// The file's text, or why it cannot be had ("--script: ..."): missing, a folder, unreadable,
// or over kScriptMaxBytes (checked while reading, so an endless device is refused too).
struct ScriptFile {
  std::string text;
  std::string error;
};
ScriptFile readScriptFile(const std::filesystem::path& file);

class SessionScript {
 public:
  // Before the session: reads and parses --script (nothing to do without one). False when
  // it cannot run; the reason is printed on stderr and nothing may be started or written.
  bool load(const Options& options);
  // Checks the parsed script against the session's first scene and hooks it in. False when
  // it cannot run (printed); the session must then be abandoned before any frame.
  bool attach(Session& session);
  // Both at once, for a session already started with the script's options (tests).
  bool start(Session& session) { return load(session.options()) && attach(session); }
  // The run's exit code: the loop's when it failed, else the script's.
  int exitCode(int loopCode) const;
  ScriptRunner* runner() { return runner_.get(); }

 private:
  bool loaded_ = false;
  std::vector<ScriptCommand> commands_;
  std::unique_ptr<ScriptRunner> runner_;
};

}  // namespace app
