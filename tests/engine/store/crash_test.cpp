// A process killed mid-run loses only what its last frames had not committed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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
