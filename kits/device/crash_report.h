// Crash reports on the desktop: on a fatal signal (or, once switched on, an uncaught
// exception) a short report (what happened, the game's version, a backtrace) is written
// to the data folder before the program ends; the next start finds it and says where it is.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace device {

class CrashReporter {
 public:
  static constexpr const char* kFileName = "crash-report.txt";

  // Installs the handlers for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT; the report goes
  // to `dataDir`/crash-report.txt. Take the previous run's report first.
  static void install(const std::filesystem::path& dataDir, const std::string& version);
  static bool installed();
  // Uncaught exceptions end the program as a reported fatal crash.
  static void setReportUncaughtExceptionsAsFatal(bool on);
  static bool reportsUncaughtExceptionsAsFatal();

  // A report left by the last run in `dataDir`, moved aside so it is announced once:
  // the path it now has.
  static std::optional<std::filesystem::path> takePreviousReport(const std::filesystem::path& dataDir);

  // Writes a report now as the signal handler does (tests).
  static void writeReport(int signal, const char* what);
};

}  // namespace device
