// Loading the play script of a run.
#include "app/script/session_script.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace app {

bool SessionScript::start(Session& session) {
  const Options& opt = session.options();
  if (!opt.script) return true;
  std::error_code ec;
  std::ifstream in(*opt.script, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (!in || in.bad() || std::filesystem::is_directory(*opt.script, ec)) {
    std::fprintf(stderr, "gas-station: --script: cannot read '%s'\n", opt.script->string().c_str());
    return false;
  }
  ScriptParse parsed = parseScript(text.str());
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s\n", parsed.error.c_str());
    return false;
  }
  ScriptRunSettings settings;
  settings.window = !opt.headless;
  settings.seconds = opt.seconds;
  runner_ = std::make_unique<ScriptRunner>(std::move(parsed.commands), settings);
  if (std::string why = runner_->attach(session.runtime()); !why.empty()) {
    std::fprintf(stderr, "%s\n", why.c_str());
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
