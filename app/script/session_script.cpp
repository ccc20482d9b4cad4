// Loading the play script of a run.
#include "app/script/session_script.h"

#include <cstdio>
#include <fstream>

#include "engine/core/printable.h"

namespace app {

// Text and error exclude each other: every failing path leaves the text empty. An empty file gives
// both empty, which is no error at this stage.
ScriptFile readScriptFile(const std::filesystem::path& file) {
  ScriptFile r;
  const std::string name = engine::quoted(file.string());
  std::error_code ec;
  // With an error code passed in, a missing path does not throw; it counts as no folder and the
  // open below reports it.
  if (std::filesystem::is_directory(file, ec)) {
    r.error = "--script: " + name + " is a folder, not a script";
    return r;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    r.error = "--script: cannot read " + name;
    return r;
  }
  // One byte past the limit tells a file that is too long without reading all of it.
  r.text.resize(kScriptMaxBytes + 1);
  in.read(r.text.data(), static_cast<std::streamsize>(r.text.size()));
  // Only bad() means a failed read. A file shorter than the buffer sets the end and fail bits on a
  // normal read, so testing the stream itself would refuse nearly every script.
  if (in.bad()) {
    r.text.clear();
    r.error = "--script: cannot read " + name;
    return r;
  }
  r.text.resize(static_cast<std::size_t>(in.gcount()));
  if (r.text.size() > kScriptMaxBytes) {
    r.text.clear();
    r.error = "--script: " + name + " is larger than 1 MB; a play script is one short action a line";
  }
  return r;
}

bool SessionScript::load(const Options& opt) {
  if (!opt.script) return true;
  ScriptFile file = readScriptFile(*opt.script);
  if (!file.error.empty()) {
    std::fprintf(stderr, "gas-station: %s\n", file.error.c_str());
    return false;
  }
  ScriptParse parsed = parseScript(file.text);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s\n", parsed.error.c_str());
    return false;
  }
  // Stored only once the parse succeeded, so a failed load leaves nothing for attach() to run.
  commands_ = std::move(parsed.commands);
  loaded_ = true;
  return true;
}

bool SessionScript::attach(Session& session) {
  if (!loaded_) return true;
  const Options& opt = session.options();
  ScriptRunSettings settings;
  settings.window = !opt.headless;
  settings.seconds = opt.seconds;
  runner_ = std::make_unique<ScriptRunner>(std::move(commands_), settings);
  if (std::string why = runner_->attach(session.runtime()); !why.empty()) {
    std::fprintf(stderr, "%s\n", why.c_str());
    // Without a runner, exitCode() passes the loop's code through and runner() gives null.
    runner_.reset();
    return false;
  }
  return true;
}

int SessionScript::exitCode(int loopCode) const {
  if (loopCode != 0 || !runner_) return loopCode;
  return runner_->exitCode();
}

}  // namespace app
