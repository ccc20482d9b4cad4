// time-endpoint: serves the time the game's daily reward timer checks.
//   time-endpoint [--host 127.0.0.1] [--port N] [--at YYYY-MM-DD/HH:MM:SS] [--shift SECONDS]
//                 [--fail none|no-reply|wrong-form|slow|server-error] [--slow-ms N]
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

#include "tools/time_endpoint/reply_format.h"
#include "tools/time_endpoint/time_endpoint.h"

namespace {

// Turns the command line into a Behaviour, starts a server with it, prints the address and then
// idles until a signal arrives or the server stops by itself. Bad arguments end the run through
// `usage` before anything listens. The signal handler only sets this flag, as little else is
// allowed inside one; the loop in `main` polls it and does the actual shutdown.
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

// The whole text must be a number: "12x" stops at the x and fails, and so do an empty value and
// "+5". A leading minus is accepted, so callers check the range themselves.
bool readInt(std::string_view s, long long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Returns the exit code for `main` to pass on: 2 with the text on stderr after an error, 0 with it
// on stdout when `error` is null.
int usage(const char* error) {
  if (error) std::fprintf(stderr, "time-endpoint: %s\n", error);
  std::fputs(
      "usage: time-endpoint [--host ADDRESS] [--port N] [--at YYYY-MM-DD/HH:MM:SS] [--shift SECONDS]\n"
      "                     [--fail none|no-reply|wrong-form|slow|server-error] [--slow-ms N]\n"
      "Answers GET / and GET /now with the UTC date and time as YYYY-MM-DD/HH:MM:SS.\n"
      "  --host    address to listen on (default 127.0.0.1)\n"
      "  --port    port to listen on; 0 picks a free one (default 0); the address is printed\n"
      "  --at      answer this fixed time instead of the machine's clock\n"
      "  --shift   add this many seconds (may be negative) to every answer\n"
      "  --fail    answer wrongly: drop the connection, give another form, answer late, or 503\n"
      "  --slow-ms how long --fail slow waits before answering (default 10000)\n",
      error ? stderr : stdout);
  return error ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string host = "127.0.0.1";
  long long port = 0;
  time_endpoint::Behaviour b;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // Checked before the line below because it is the one option without a value.
    if (a == "--help") return usage(nullptr);
    if (i + 1 >= argc) return usage(("missing value after " + std::string(a)).c_str());
    // Takes the next argument whatever it looks like, so "--shift -60" reads -60 as the value.
    // When an option is repeated, the later one wins.
    std::string_view v = argv[++i];
    long long n = 0;
    if (a == "--host") {
      host = v;
    } else if (a == "--port") {
      if (!readInt(v, port) || port < 0 || port > 65535) return usage("--port wants 0..65535");
    } else if (a == "--at") {
      auto at = time_endpoint::ParseReplyInstant(v);
      if (!at) return usage("--at wants YYYY-MM-DD/HH:MM:SS");
      b.fixedUtc = *at;
    } else if (a == "--shift") {
      if (!readInt(v, n)) return usage("--shift wants whole seconds");
      // Seconds to microseconds: -90 becomes -90,000,000.
      b.shift = n * 1'000'000;
    } else if (a == "--fail") {
      auto f = time_endpoint::ParseFailure(v);
      if (!f) return usage("--fail wants none, no-reply, wrong-form, slow or server-error");
      b.failure = *f;
    } else if (a == "--slow-ms") {
      // The upper bound of one hour also keeps the cast to int below within range.
      if (!readInt(v, n) || n < 0 || n > 3'600'000) return usage("--slow-ms wants 0..3600000");
      b.slowMs = static_cast<int>(n);
    } else {
      return usage(("unknown option " + std::string(a)).c_str());
    }
  }
  time_endpoint::Server server(b);
  if (!server.start(host, static_cast<int>(port))) {
    std::fprintf(stderr, "time-endpoint: cannot listen on %s port %lld\n", host.c_str(), port);
    // Exit code 1 tells a failed listen from a usage error, which gives 2.
    return 1;
  }
  // The address comes from the server, not from the arguments, since with port 0 the number is
  // known only after the start.
  std::printf("time-endpoint: listening on %s (%s)\n", server.url().c_str(),
              std::string(time_endpoint::FailureName(b.failure)).c_str());
  // Into a pipe, stdout is buffered, and a script waiting for the address would see nothing while
  // the loop below runs.
  std::fflush(stdout);
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  // A signal is noticed within about 100 ms.
  while (!g_stop && server.running()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  server.stop();
  return 0;
}
