// Crash reports: a child process that crashes leaves a report in its data folder, dies
// of its signal all the same, and the next start finds the report once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "kits/device/crash_report.h"

namespace {

namespace fs = std::filesystem;
using device::CrashReporter;

std::string read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class CrashReportTest : public ::testing::Test {
 protected:
  CrashReportTest() {
    dir = fs::temp_directory_path() / ("crash-test-" + std::to_string(getpid()));
    fs::remove_all(dir);
  }
  ~CrashReportTest() override { fs::remove_all(dir); }

  // Runs `body` in a child with the reporter installed; the child's wait status.
  template <class F>
  int inChild(F body) {
    pid_t pid = fork();
    if (pid == 0) {
      CrashReporter::install(dir, "1.2.3-test");
      body();
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
  }
  fs::path dir;
};

TEST_F(CrashReportTest, AFatalSignalLeavesAReportAndStillEndsTheProgram) {
  int status = inChild([] { raise(SIGABRT); });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGABRT);
  std::string report = read(dir / CrashReporter::kFileName);
  EXPECT_NE(report.find("what: SIGABRT (aborted), signal 6"), std::string::npos) << report;
  EXPECT_NE(report.find("version: 1.2.3-test"), std::string::npos);
  EXPECT_NE(report.find("backtrace:\n"), std::string::npos);
  EXPECT_GT(report.size(), report.find("backtrace:\n") + 12) << "the backtrace has frames";

  auto found = CrashReporter::takePreviousReport(dir);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->filename(), "crash-report.old.txt");
  EXPECT_EQ(read(*found), report);
  EXPECT_FALSE(CrashReporter::takePreviousReport(dir)) << "announced once";
}

TEST_F(CrashReportTest, UncaughtExceptionsAreReportedOnceSwitchedOn) {
  int status = inChild([] {
    CrashReporter::setReportUncaughtExceptionsAsFatal(true);
    // Thrown where nothing catches it (the test framework would catch it in the body).
    std::thread([] { throw std::runtime_error("boom"); }).join();
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  std::string report = read(dir / CrashReporter::kFileName);
  EXPECT_NE(report.find("what: uncaught exception"), std::string::npos) << report;
}

TEST_F(CrashReportTest, ACleanRunLeavesNoReport) {
  int status = inChild([] {});
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_FALSE(CrashReporter::takePreviousReport(dir));
}

}  // namespace
