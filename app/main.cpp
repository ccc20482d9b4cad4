// gas-station: parses the command line and runs the game headless or in a window.
#include <cstdio>

#include "app/core/options.h"
#include "app/core/session.h"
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
  app::Session::StartResult started = app::Session::start(opt);
  if (!started.session) {
    std::fprintf(stderr, "gas-station: %s\n", started.error.c_str());
    return started.exitCode ? started.exitCode : 1;
  }
  if (opt.headless) return app::runHeadless(*started.session);
#if GS_HAVE_WINDOW
  return app::runWindowed(*started.session);
#else
  std::fprintf(stderr, "gas-station: this build has no window; run with --headless\n");
  return 1;
#endif
}
