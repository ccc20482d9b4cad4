// gas-station: parses the command line and runs the game headless or in a window.
#include <algorithm>
#include <cstdio>

#include "app/autopilot/autopilot.h"
#include "app/core/dump.h"
#include "app/core/options.h"
#include "app/core/session.h"
#include "app/script/session_script.h"
#if GS_HAVE_WINDOW
#include "app/windowed.h"
#endif

int main(int argc, char** argv) {
  app::ParseResult parsed = app::parseOptions(argc, argv);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "gas-station: %s\n", parsed.error.c_str());
    return 2;
  }
  const app::Options& opt = parsed.options;
  if (opt.help) {
    std::fputs(app::usage().c_str(), stdout);
    return 0;
  }
  // The whole run is checked before anything is written: options, script, scene, then the
  // script's names against the scene.
  app::SessionScript script;
  if (!script.load(opt)) return 2;
  app::Session::StartResult started = app::Session::start(opt);
  if (!started.session) {
    std::fprintf(stderr, "gas-station: %s\n", started.error.c_str());
    return started.exitCode ? started.exitCode : 1;
  }
  app::Session& session = *started.session;
  if (!script.attach(session)) {
    session.abandon();
    return 2;
  }
  app::autopilot::SessionAutopilot autopilot;
  autopilot.start(session);
  app::EndOfRunReport report(session);
  int rc = 1;
  if (opt.headless) {
    rc = app::runHeadless(session);
  } else {
#if GS_HAVE_WINDOW
    rc = app::runWindowed(session);
#else
    std::fprintf(stderr, "gas-station: this build has no window; run with --headless\n");
#endif
  }
  session.shutdown();
  if (!session.unsaved().empty()) {
    std::fprintf(stderr, "gas-station: %s\n", session.unsaved().c_str());
    rc = std::max(rc, 1);
  }
  return std::max({script.exitCode(rc), autopilot.exitCode(rc), report.exitCode()});
}
