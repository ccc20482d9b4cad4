// A process killed mid-run loses only what its last frames had not committed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "engine/store/backups.h"
#include "engine/store/kv_file.h"
#include "store_fixture.h"

namespace engine::testing {
namespace {

class CrashTest : public StoreTest {};

// Runs in the child: two committed frames, then a frame of changes cut short by the exit.
[[noreturn]] void playThenDie(const std::filesystem::path& file) {
  auto r = PrefsStore::open(file);
  if (!r.store) _exit(10);
  PrefsStore& s = *r.store;
  s.SetInt("Coins", 100);
  s.SetInt("rp", 20);
  s.SetString("SavedColor", "FF00AA");
  s.SetFloat("SliderValue", 2.5f);
  if (!s.commit()) _exit(11);
  s.SetInt("Coins", 150);
  s.DeleteKey("rp");
  if (!s.commit()) _exit(12);

  s.SetInt("Coins", 999);
  s.SetString("SavedColor", "000000");
  s.DeleteKey("SliderValue");
  s.SetInt("level", 5);
  _exit(0);  // no destructors, no flush: as if the process were killed
}

TEST_F(CrashTest, KilledProcessKeepsCommittedFramesOnly) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) playThenDie(file_);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the child could not open or commit (10 open, 11/12 commit)";

  auto s = openClean();
  EXPECT_EQ(s->GetInt("Coins"), 150);
  EXPECT_FALSE(s->HasKey("rp"));
  EXPECT_EQ(s->GetString("SavedColor"), "FF00AA");
  EXPECT_EQ(s->GetFloat("SliderValue"), 2.5f);
  EXPECT_FALSE(s->HasKey("level"));
  EXPECT_EQ(s->entries().size(), 3u);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// Kills at random moments, many of them inside a commit, a checkpoint of the worker or the
// taking of a copy (the timings below make those run all the time). After every kill the
// store must open with nothing to report, hold one whole commit, and keep every commit the
// child had seen succeed.
class KillTest : public StoreTest {};

constexpr int kKills = 40;

// Every key of one commit carries its number, so a mix of two commits shows.
[[noreturn]] void commitUntilKilled(const std::filesystem::path& file, int reportFd) {
  StoreTiming fast;
  fast.syncEveryMs = 5;
  fast.backupEveryMs = 15;
  auto r = PrefsStore::open(file, fast);
  if (!r.store || !r.message.empty()) _exit(10);
  PrefsStore& s = *r.store;
  int n = s.GetInt("Coins");
  int failedInARow = 0;
  for (;;) {
    ++n;
    s.SetInt("Coins", n);
    s.SetString("note", "commit " + std::to_string(n));
    s.SetInt("slot" + std::to_string(n % 40), n);
    if (n % 7 == 0) s.DeleteKey("slot" + std::to_string((n + 20) % 40));
    // As the game does, a failed commit is tried again with the next frame's changes.
    if (!s.commit()) {
      if (++failedInARow > 200) _exit(11);
      continue;
    }
    failedInARow = 0;
    if (write(reportFd, &n, sizeof n) != sizeof n) _exit(12);
  }
}

TEST_F(KillTest, NoKillDamagesTheStoreOrLosesACommittedFrame) {
  std::uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  int lastSeen = 0;
  for (int round = 0; round < kKills; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      close(fds[0]);
      commitUntilKilled(file_, fds[1]);
    }
    close(fds[1]);
    usleep(20000 + next() % 120000);
    kill(child, SIGKILL);
    int acknowledged = lastSeen, n = 0;
    while (read(fds[0], &n, sizeof n) == sizeof n) acknowledged = n;
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << round << ": the child stopped by itself with "
                                     << WEXITSTATUS(status) << " (10 open, 11 commits failing, 12 pipe)";

    auto r = PrefsStore::open(file_);
    ASSERT_TRUE(r.store) << "kill " << round << ": " << r.message;
    ASSERT_EQ(r.message, "") << "kill " << round;
    PrefsStore& s = *r.store;
    const int coins = s.GetInt("Coins");
    EXPECT_GE(coins, acknowledged) << "kill " << round << ": a committed frame was lost";
    EXPECT_LE(coins, acknowledged + 1) << "kill " << round;
    EXPECT_EQ(s.GetString("note"), coins ? "commit " + std::to_string(coins) : "") << "kill " << round;
    if (coins > 0) {
      EXPECT_EQ(s.GetInt("slot" + std::to_string(coins % 40)), coins) << "kill " << round;
    }
    lastSeen = coins;
    s.commit();
    r.store.reset();

    // Every copy under its final name is whole and sound too.
    for (int b = 1; b <= KvFile::kBackupsKept; ++b) {
      const auto copy = backupName(file_, b);
      if (!std::filesystem::exists(copy)) continue;
      const auto check = dir_ / "check" / "progress.db";
      std::filesystem::remove_all(check.parent_path());
      std::filesystem::create_directories(check.parent_path());
      std::filesystem::copy_file(copy, check);
      auto c = PrefsStore::open(check);
      ASSERT_TRUE(c.store) << "kill " << round << ", backup-" << b << ": " << c.message;
      EXPECT_EQ(c.message, "") << "kill " << round << ", backup-" << b;
      EXPECT_LE(c.store->GetInt("Coins"), coins);
    }
  }
  EXPECT_GT(lastSeen, kKills) << "the children should have committed many frames";
  std::printf("%d kills; %d frames committed in all, none lost\n", kKills, lastSeen);
}

}  // namespace
}  // namespace engine::testing
