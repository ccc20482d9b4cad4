// --script on a session: the file read, parsed and checked against the first scene, then
// run in the session's frames.
#pragma once

#include <memory>

#include "app/core/session.h"
#include "app/script/script_runner.h"

namespace app {

class SessionScript {
 public:
  // Nothing to do without --script. False when the script cannot run (the reason is
  // printed on stderr); the run should then stop with exit code 2 before any frame.
  bool start(Session& session);
  // The run's exit code: the loop's when it failed, else the script's.
  int exitCode(int loopCode) const;
  ScriptRunner* runner() { return runner_.get(); }

 private:
  std::unique_ptr<ScriptRunner> runner_;
};

}  // namespace app
