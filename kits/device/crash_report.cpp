// The crash report writer. Everything the handler does is async-signal-safe: the path
// and version are prepared at install time, the backtrace is written straight to the file.
#include "kits/device/crash_report.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <system_error>

namespace device {
namespace {

// Writes a short text report when one of these signals arrives or, once switched on, when an
// exception goes uncaught. install has to run first: it fills the static path and version buffers,
// and writeReport does nothing while the path is empty. onSignal and onTerminate write the report
// and then let the program end. takePreviousReport has to run before a new crash, because
// writeReport truncates whatever report is there.
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
char gPath[4096];
char gVersion[128];
bool gInstalled = false;
bool gExceptionsFatal = false;
std::terminate_handler gOldTerminate = nullptr;

void put(int fd, const char* s) {
  if (s) (void)!write(fd, s, strlen(s));
}

void putNumber(int fd, long n) {
  char buf[24];
  // Digits are laid down backwards from the end of the buffer, so they need no reversing. The loop
  // runs at least once so that 0 prints a digit, and stopping at i > 1 leaves a place for the
  // minus sign.
  int i = sizeof buf;
  bool neg = n < 0;
  unsigned long u = neg ? static_cast<unsigned long>(-n) : static_cast<unsigned long>(n);
  buf[--i] = '\0';
  do {
    buf[--i] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u && i > 1);
  if (neg) buf[--i] = '-';
  put(fd, buf + i);
}

const char* signalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV (invalid memory access)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGFPE: return "SIGFPE (arithmetic error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    case SIGABRT: return "SIGABRT (aborted)";
    default: return "signal";
  }
}

void onSignal(int sig) {
  CrashReporter::writeReport(sig, nullptr);
  // Ends as the signal would have ended it, so the exit status tells the truth.
  signal(sig, SIG_DFL);
  // The signal is still blocked while its handler runs, so this one stays pending and takes effect
  // when the handler returns.
  raise(sig);
}

void onTerminate() {
  const char* what = "uncaught exception";
  CrashReporter::writeReport(0, what);
  signal(SIGABRT, SIG_DFL);  // no second report for the abort that follows
  // A handler set earlier gets its turn; the abort below covers there being none, or one that
  // returns.
  if (gOldTerminate) gOldTerminate();
  std::abort();
}

}  // namespace

void CrashReporter::writeReport(int sig, const char* what) {
  if (!gPath[0]) return;
  int fd = open(gPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  put(fd, "The game stopped unexpectedly.\n");
  put(fd, "what: ");
  if (sig) {
    put(fd, signalName(sig));
    put(fd, ", signal ");
    putNumber(fd, sig);
  } else {
    put(fd, what);
  }
  put(fd, "\nversion: ");
  put(fd, gVersion);
  put(fd, "\nprocess: ");
  putNumber(fd, getpid());
  put(fd, "\nbacktrace:\n");
  void* frames[64];
  int n = backtrace(frames, 64);
  // Unlike backtrace_symbols, this call does not use malloc, whose state may be broken or locked
  // at the time of a crash.
  backtrace_symbols_fd(frames, n, fd);
  close(fd);
}

void CrashReporter::install(const std::filesystem::path& dataDir, const std::string& version) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  std::string path = (dataDir / kFileName).string();
  // A path that does not fit with its ending null leaves the handlers uninstalled, since a cut
  // path would name a different file.
  if (path.size() >= sizeof gPath) return;
  memcpy(gPath, path.c_str(), path.size() + 1);
  // A version longer than 127 bytes is cut to leave room for the null.
  size_t v = version.size() < sizeof gVersion - 1 ? version.size() : sizeof gVersion - 1;
  memcpy(gVersion, version.data(), v);
  gVersion[v] = '\0';
  // The first call loads the unwinder; a signal handler must not be the one to do it.
  void* warm[1];
  backtrace(warm, 1);
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  // The default action is restored as the handler is entered, so a second signal of the same kind
  // cannot start another report.
  sa.sa_flags = SA_RESETHAND;
  for (int sig : kSignals) sigaction(sig, &sa, nullptr);
  gInstalled = true;
}

bool CrashReporter::installed() { return gInstalled; }

void CrashReporter::setReportUncaughtExceptionsAsFatal(bool on) {
  // A repeated switch on must not reach set_terminate: it would save onTerminate as the old
  // handler, and onTerminate would then call itself.
  if (on == gExceptionsFatal) return;
  gExceptionsFatal = on;
  if (on) {
    gOldTerminate = std::set_terminate(onTerminate);
  } else {
    std::set_terminate(gOldTerminate);
  }
}

bool CrashReporter::reportsUncaughtExceptionsAsFatal() { return gExceptionsFatal; }

std::optional<std::filesystem::path> CrashReporter::takePreviousReport(const std::filesystem::path& dataDir) {
  std::error_code ec;
  std::filesystem::path report = dataDir / kFileName;
  if (!std::filesystem::is_regular_file(report, ec)) return std::nullopt;
  std::filesystem::path kept = dataDir / "crash-report.old.txt";
  std::filesystem::rename(report, kept, ec);
  // When the rename fails the report keeps its first name, so it is returned from there and can be
  // found again at the next start.
  if (ec) return report;
  return kept;
}

}  // namespace device
