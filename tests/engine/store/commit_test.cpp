// When changes reach the file: once per commit, all together, never on an idle frame.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "store_fixture.h"

namespace engine::testing {
namespace {

// Follows changes from the store's memory to its SQLite file, mostly by watching the file through
// a second, raw connection. Setters and deletes mark the store dirty, and commit, Save or the
// destructor writes what is pending. A commit that fails leaves the pending changes in place for
// the next one. The last test runs the same steps on a store that has no file.
class CommitTest : public StoreTest {};

TEST_F(CommitTest, ChangesStayInMemoryUntilCommitted) {
  auto s = openClean();
  RawDb raw(file_);
  s->SetInt("Coins", 30);
  s->SetInt("rp", 20);
  EXPECT_TRUE(s->dirty());
  EXPECT_EQ(s->GetInt("Coins"), 30);
  EXPECT_EQ(raw.query("SELECT count(*) FROM kv"), "0") << "writes must wait for the frame's commit";
  ASSERT_TRUE(s->commit());
  EXPECT_FALSE(s->dirty());
  EXPECT_EQ(raw.query("SELECT value FROM kv WHERE key = 'Coins'"), "30");
  EXPECT_EQ(raw.query("SELECT value FROM kv WHERE key = 'rp'"), "20");
}

// data_version moves whenever another connection has committed, so it exposes any write.
TEST_F(CommitTest, FrameWithoutChangeWritesNothing) {
  auto s = openClean();
  s->SetInt("Coins", 30);
  // NaN is not equal to itself, so a plain comparison would see a change each time it is set.
  // Setting it again below must count as unchanged.
  s->SetFloat("SliderValue", std::numeric_limits<float>::quiet_NaN());
  s->SetString("SavedColor", "FF8800");
  ASSERT_TRUE(s->commit());
  // SQLite's data_version has meaning only when compared on one connection, so this one stays open
  // for all three readings.
  RawDb raw(file_);
  const std::string before = raw.query("PRAGMA data_version");

  EXPECT_TRUE(s->commit());
  s->SetInt("Coins", 30);  // what the HUD does when nothing needs clamping
  s->SetFloat("SliderValue", std::numeric_limits<float>::quiet_NaN());
  s->SetString("SavedColor", "FF8800");
  s->DeleteKey("never-written");
  EXPECT_FALSE(s->dirty());
  EXPECT_TRUE(s->commit());
  EXPECT_EQ(raw.query("PRAGMA data_version"), before);

  // A real change must move the number, which proves that the equality above could have failed.
  s->SetInt("Coins", 31);
  ASSERT_TRUE(s->commit());
  EXPECT_NE(raw.query("PRAGMA data_version"), before);
}

TEST_F(CommitTest, FailedCommitKeepsEveryChangePending) {
  auto s = openClean();
  s->SetInt("LastReward", 2);
  ASSERT_TRUE(s->commit());

  RawDb other(file_);
  ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);  // another writer holds the lock
  // The pending set holds a new int, a new string and a delete of a committed key, so each kind of
  // change has to survive the failures.
  s->SetInt("Coins", 100);
  s->SetString("_timer", "Standby");
  s->DeleteKey("LastReward");
  {
    LogCapture log;
    EXPECT_FALSE(s->commit());
    EXPECT_FALSE(s->commit());
    EXPECT_EQ(log.count("could not save progress"), 1) << "one error per run of failures, not per frame";
    EXPECT_TRUE(log.contains("could not save progress", LogLevel::Error));
  }
  EXPECT_TRUE(s->dirty());
  EXPECT_EQ(s->GetInt("Coins"), 100);
  EXPECT_FALSE(s->HasKey("LastReward"));
  ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);

  {
    // The first success after a run of failures logs how many there were, here the two commits
    // above.
    LogCapture log;
    EXPECT_TRUE(s->commit());
    EXPECT_TRUE(log.contains("written again after 2 failed", LogLevel::Info));
  }
  EXPECT_FALSE(s->dirty());
  // The store must be closed before the file is opened again, and the new one proves that the
  // values came from disk.
  s.reset();
  auto again = openClean();
  EXPECT_EQ(again->GetInt("Coins"), 100);
  EXPECT_EQ(again->GetString("_timer"), "Standby");
  EXPECT_FALSE(again->HasKey("LastReward"));
}

TEST_F(CommitTest, SaveAndCloseWriteWhatIsPending) {
  auto s = openClean();
  RawDb raw(file_);
  s->SetString("sounds_settings_key", "False");
  s->Save();
  EXPECT_FALSE(s->dirty());
  EXPECT_EQ(raw.query("SELECT value FROM kv WHERE key = 'sounds_settings_key'"), "False");

  s->SetInt("Coins", 7);
  // Destroying the store commits too, without a call to Save.
  s.reset();
  EXPECT_EQ(raw.query("SELECT value FROM kv WHERE key = 'Coins'"), "7");
}

TEST_F(CommitTest, InMemoryStoreBehavesAlikeWithoutAFile) {
  auto s = PrefsStore::inMemory();
  EXPECT_TRUE(s->path().empty());
  s->SetInt("b", 2);
  s->SetString("a", "x");
  s->SetInt("c", 3);
  // A key set and deleted between two commits leaves no entry behind. The two that remain come
  // back in key order, although b was set before a.
  s->DeleteKey("c");
  EXPECT_TRUE(s->dirty());
  EXPECT_TRUE(s->commit());
  EXPECT_FALSE(s->dirty());
  const auto e = s->entries();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].first, "a");
  EXPECT_EQ(e[1].first, "b");
  EXPECT_FALSE(s->HasKey("c"));
  EXPECT_TRUE(std::filesystem::is_empty(dir_)) << "an in-memory store must not touch the disk";
}

}  // namespace
}  // namespace engine::testing
