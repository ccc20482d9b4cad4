// The built game, killed with SIGKILL at moments spread over its start and its play: the store
// it leaves opens without a word of damage and keeps the progress committed before the kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/prefs_store.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 12;

pid_t startGame(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&quiet);
  return pid;
}

TEST(KillRun, AKilledGameLeavesASoundStoreWithItsCommittedProgress) {
  const fs::path dir = fs::temp_directory_path() / ("gs-kill-run-" + std::to_string(getpid()));
  fs::remove_all(dir);
  const std::string game = GS_GAME_BINARY;
  const std::vector<std::string> station = {game,           "--headless", "--data-dir", dir.string(),
                                            "--scene",      "DeserScene", "--pref-int", "FirstAnimation=1",
                                            "--pref-int",   "AllTask=1",  "--pref-int", "SecondTask=1",
                                            "--pref-int",   "thirdTask=1"};
  // Progress from an earlier run that ended well.
  {
    auto args = station;
    args.insert(args.end(), {"--pref-int", "level=7", "--seconds", "1"});
    const pid_t pid = startGame(args);
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  int lastMark = -1;
  for (int round = 0; round < kKills; ++round) {
    auto args = station;
    // Each run sets a mark at its first frame, and then plays on until it is killed.
    args.insert(args.end(), {"--pref-int", "KillMark=" + std::to_string(round), "--seconds", "100000"});
    const pid_t pid = startGame(args);
    ASSERT_GT(pid, 0);
    usleep(static_cast<useconds_t>(100000 + round * 120000));  // from start-up well into play
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the game ended by itself";

    auto r = engine::PrefsStore::open(dir / "slot1.db");
    ASSERT_TRUE(r.store) << "round " << round << ": " << r.message;
    EXPECT_EQ(r.message, "") << "round " << round;
    EXPECT_EQ(r.store->GetInt("level"), 7) << "round " << round << ": committed progress was lost";
    // A run killed before its first commit leaves the mark of the last one that got there.
    const int mark = r.store->GetInt("KillMark", -1);
    EXPECT_TRUE(mark == round || mark == lastMark) << "round " << round << ": the mark reads " << mark;
    lastMark = mark;
  }
  EXPECT_EQ(lastMark, kKills - 1) << "the later runs live long enough to commit";
  fs::remove_all(dir);
}

}  // namespace
