// Commits reach the disk within a second of play, with at most one sync a second, from the
// store's worker; the frame's commit itself never waits for the disk.
#include <gtest/gtest.h>

#include "engine/store/backups.h"
#include "store_fixture.h"

namespace engine::testing {
namespace {

class DurabilityTest : public StoreTest {
 protected:
  std::unique_ptr<PrefsStore> openAt(std::int64_t& clock) {
    StoreTiming t;
    t.nowMs = [&clock] { return clock; };
    auto r = PrefsStore::open(file_, t);
    EXPECT_TRUE(r.store) << r.message;
    return std::move(r.store);
  }
  // What a power cut would leave: the main file alone, without its log.
  int coinsInTheMainFile() {
    const auto alone = dir_ / "alone.db";
    std::filesystem::copy_file(file_, alone, std::filesystem::copy_options::overwrite_existing);
    RawDb raw(alone);
    const std::string v = raw.query("SELECT value FROM kv WHERE key = 'Coins'");
    return v.empty() ? -1 : std::stoi(v);
  }
};

TEST_F(DurabilityTest, ASecondOfPlayWithChangesEndsInOneSync) {
  std::int64_t now = 0;
  auto s = openAt(now);
  s->SetInt("Coins", 1);
  ASSERT_TRUE(s->commit());
  s->waitForDisk();
  EXPECT_EQ(s->syncsDone(), 1u) << "the first change is synced at once";
  EXPECT_EQ(coinsInTheMainFile(), 1);

  for (now = 16; now < 1000; now += 16) {  // a second of frames, each with a change
    s->SetInt("Coins", static_cast<int>(now));
    ASSERT_TRUE(s->commit());
  }
  s->waitForDisk();
  EXPECT_EQ(s->syncsDone(), 1u) << "no more than one sync a second";
  EXPECT_EQ(coinsInTheMainFile(), 1) << "until then the frames live in the log";

  now = 1000;
  ASSERT_TRUE(s->commit());  // an idle frame once the second is up
  s->waitForDisk();
  EXPECT_EQ(s->syncsDone(), 2u);
  EXPECT_EQ(coinsInTheMainFile(), 992) << "the whole second is now on the disk";

  for (now = 1000; now < 6000; now += 16) ASSERT_TRUE(s->commit());
  s->waitForDisk();
  EXPECT_EQ(s->syncsDone(), 2u) << "nothing changed, nothing to sync";
}

TEST_F(DurabilityTest, CopiesAreTakenAtStartAndEveryFewMinutesOfChanges) {
  std::int64_t now = 0;
  auto s = openAt(now);
  ASSERT_TRUE(s->commit());
  s->waitForDisk();
  EXPECT_EQ(s->backupsDone(), 1u) << "one copy when the run starts";
  now = 60 * 1000;
  s->SetInt("Coins", 5);
  ASSERT_TRUE(s->commit());
  now = 4 * 60 * 1000;
  ASSERT_TRUE(s->commit());
  s->waitForDisk();
  EXPECT_EQ(s->backupsDone(), 1u) << "a change waits for the five minutes to be up";
  now = 5 * 60 * 1000;
  ASSERT_TRUE(s->commit());
  s->waitForDisk();
  EXPECT_EQ(s->backupsDone(), 2u);
  {
    RawDb raw(backupName(file_, 1));
    EXPECT_EQ(raw.query("SELECT value FROM kv WHERE key = 'Coins'"), "5");
  }
  now = 60 * 60 * 1000;
  ASSERT_TRUE(s->commit());
  s->waitForDisk();
  EXPECT_EQ(s->backupsDone(), 2u) << "no copy of what is already copied";
}

}  // namespace
}  // namespace engine::testing
