// Stores that are not what they should be: cut short, bits flipped, another program's, wrong
// values, a second game on them, a disk that fills. Each gets a clear message; nothing
// committed is lost while a copy of it exists, and nothing foreign is written.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/store/backups.h"
#include "engine/store/kv_file.h"
#include "engine/store/stored_cell.h"
#include "store_fixture.h"
#include "tests/support/failing_vfs.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// Puts a progress file into a bad state, opens it through PrefsStore and checks the message, the
// values and the bytes left on disk. Most tests first play a short run that commits and leaves a
// backup, close it, then spoil the file or its copies. Opening then restores a sound backup,
// starts a new game or refuses with no store. The later tests cover values of the wrong type and a
// disk that fills while the store is open.
fs::path plus(const fs::path& p, const std::string& suffix) {
  auto q = p;
  q += suffix;
  return q;
}

// Directory order is unspecified, so the names are sorted to make two listings comparable.
std::vector<std::string> listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

class IntegrityTest : public StoreTest {
 protected:
  // A store with some progress, closed, and a copy of it taken the way a run takes one.
  void playAndKeepACopy(int coins) {
    auto s = openClean();
    s->SetInt("Coins", coins);
    s->SetInt("rp", 40);
    s->SetString("SavedColor", "FF8800");
    ASSERT_TRUE(s->commit());  // the first commit of a run asks for the copy
    // The copy is made by the store's worker, so the count is read after waiting for it. The store
    // closes when this method returns, leaving the file free for a test to spoil.
    s->waitForDisk();
    ASSERT_EQ(s->backupsDone(), 1u);
  }
};

// ---------------------------------------------------------------------------------------
// [SECTION] Damage found at open, and the last good copy restored

struct Spoil {
  // The name becomes the last part of the test's name, so it may hold only letters, digits and
  // underscores.
  const char* name;
  void (*apply)(const fs::path& file);
};

void cutOneByte(const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 1); }
// The length stays a multiple of 4096, so a check for a partly written page would not notice the
// loss.
void cutAPage(const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 4096); }
// The bytes of one row's value, found by their text in the file, with one bit flipped.
void flipBitInAValue(const fs::path& f) {
  std::string bytes = readBytes(f);
  const auto at = bytes.find("FF8800");
  ASSERT_NE(at, std::string::npos);
  // The third character turns from 8 (0x38) into 9 (0x39), giving FF9800. That is still valid text
  // of the same length, so the row reads normally and the damage shows only in a check of its
  // content.
  bytes[at + 2] ^= 0x01;
  writeBytes(f, bytes);
}
void flipBitInAKey(const fs::path& f) {
  std::string bytes = readBytes(f);
  const auto at = bytes.find("SavedColor");
  ASSERT_NE(at, std::string::npos);
  bytes[at] ^= 0x20;  // "savedColor": still a valid row, under another key
  writeBytes(f, bytes);
}
// The length is kept while the SQLite header is wiped along with the rows.
void zeroed(const fs::path& f) { writeBytes(f, std::string(fs::file_size(f), '\0')); }

// IntegrityTest already derives from the gtest base class, so just the parameter interface is
// added; TestWithParam would bring in that base a second time.
class DamagedStore : public IntegrityTest, public ::testing::WithParamInterface<Spoil> {};

TEST_P(DamagedStore, IsMovedAsideAndTheLastGoodCopyRestored) {
  playAndKeepACopy(1234);
  GetParam().apply(file_);
  // The spoiled bytes are read before opening, because opening moves this file aside and puts the
  // restored one in its place.
  const std::string spoiled = readBytes(file_);

  LogCapture log;
  auto r = PrefsStore::open(file_);
  ASSERT_TRUE(r.store) << r.message;
  EXPECT_NE(r.message.find("damaged"), std::string::npos) << r.message;
  EXPECT_NE(r.message.find("restored the copy of "), std::string::npos) << r.message;
  EXPECT_NE(r.message.find(" UTC from progress.db.backup-1"), std::string::npos) << r.message;
  EXPECT_EQ(log.count("restored the copy"), 1) << "one line says what was restored";
  EXPECT_EQ(r.store->GetInt("Coins"), 1234);
  EXPECT_EQ(r.store->GetInt("rp"), 40);
  EXPECT_EQ(r.store->GetString("SavedColor"), "FF8800");
  EXPECT_EQ(r.store->entries().size(), 3u);
  EXPECT_EQ(readBytes(plus(file_, ".damaged-1")), spoiled) << "the damaged file is kept as it was";
  EXPECT_TRUE(fs::exists(plus(file_, ".backup-1"))) << "the copy itself stays";
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedStore,
                         ::testing::Values(Spoil{"one_byte_short", cutOneByte}, Spoil{"a_page_short", cutAPage},
                                           Spoil{"bit_in_a_value", flipBitInAValue},
                                           Spoil{"bit_in_a_key", flipBitInAKey}, Spoil{"zeroed", zeroed}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IntegrityTest, WithoutACopyAFreshGameStartsAndSaysSo) {
  playAndKeepACopy(1234);
  // With its single backup gone, the store has nothing to restore and must open empty instead of
  // failing.
  fs::remove(backupName(file_, 1));
  cutOneByte(file_);
  auto r = PrefsStore::open(file_);
  ASSERT_TRUE(r.store) << r.message;
  EXPECT_NE(r.message.find("no sound copy, so a new game starts"), std::string::npos) << r.message;
  EXPECT_TRUE(r.store->entries().empty());
}

TEST_F(IntegrityTest, ADamagedCopyIsPassedOverForAnOlderSoundOne) {
  playAndKeepACopy(100);
  // This run opens the file left by the first, sets Coins to 200 and takes its own copy, so the
  // two backups differ and the value restored shows which was used.
  playAndKeepACopy(200);  // the copy of 100 moves to backup-2
  writeBytes(backupName(file_, 1), "not a database, though it has the name of one");
  cutOneByte(file_);
  LogCapture log;
  auto r = PrefsStore::open(file_);
  ASSERT_TRUE(r.store) << r.message;
  EXPECT_NE(r.message.find("from progress.db.backup-2"), std::string::npos) << r.message;
  EXPECT_EQ(r.store->GetInt("Coins"), 100);
  EXPECT_TRUE(log.contains("backup-1 is not sound either", LogLevel::Warning));
  // The unsound copy is skipped but neither deleted nor overwritten.
  EXPECT_EQ(readBytes(backupName(file_, 1)), "not a database, though it has the name of one");
}

TEST_F(IntegrityTest, CopiesRotateKeepingTheNewestThree) {
  // Each run makes one copy at its first commit, so five runs make five copies for three places.
  for (int run = 1; run <= 5; ++run) {
    auto s = openClean();
    s->SetInt("run", run);
    ASSERT_TRUE(s->commit());
    s->waitForDisk();
  }
  ASSERT_EQ(backupFiles(file_, 10).size(), 3u);
  // Backup n holds run 6 - n: 5, 4 and 3. Runs 1 and 2 have been rotated out.
  for (int n = 1; n <= 3; ++n) {
    RawDb raw(backupName(file_, n));
    EXPECT_EQ(raw.query("SELECT value FROM kv WHERE key = 'run'"), std::to_string(6 - n)) << "backup-" << n;
  }
}

// ---------------------------------------------------------------------------------------
// [SECTION] Files that are not ours, and a store already in use

TEST_F(IntegrityTest, AnotherProgramsDatabaseIsRefusedAndNeverWritten) {
  {
    // The inner scope closes this connection before the file's bytes are read for comparison.
    RawDb raw(file_);
    ASSERT_EQ(raw.exec("CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES('mine');"), SQLITE_OK);
  }
  const std::string before = readBytes(file_);
  const auto names = listing(dir_);
  auto r = PrefsStore::open(file_);
  EXPECT_FALSE(r.store);
  EXPECT_NE(r.message.find("not this game's saved progress"), std::string::npos) << r.message;
  EXPECT_EQ(readBytes(file_), before) << "no table added, no header changed, no switch to the log";
  auto after = listing(dir_);
  // The lock file is the one addition allowed beside a foreign database, so it is taken out before
  // the listings are compared.
  std::erase(after, "progress.db.lock");
  EXPECT_EQ(after, names);
}

TEST_F(IntegrityTest, ASecondGameOnTheSameFolderIsRefusedAtOnce) {
  auto first = openClean();
  first->SetInt("Coins", 10);
  ASSERT_TRUE(first->commit());
  auto second = PrefsStore::open(file_);
  EXPECT_FALSE(second.store);
  EXPECT_NE(second.message.find("in use by another running game"), std::string::npos) << second.message;
  EXPECT_NE(second.message.find(dir_.string()), std::string::npos) << "the message names the folder";
  // Closing the first store gives up its claim on the folder, so the next open succeeds.
  first.reset();
  auto again = openClean();
  EXPECT_EQ(again->GetInt("Coins"), 10);
}

// ---------------------------------------------------------------------------------------
// [SECTION] Values this build cannot read

// The first builds kept no checksums; their files are upgraded, with whatever they hold.
TEST_F(IntegrityTest, WrongValuesAreNamedReadAsDefaultsAndKeptUntilWritten) {
  {
    RawDb raw(file_);
    // Four of the five values are unfit in different ways: 1234.0 is a float under an int key, rp
    // is a blob, 1099511627776 is 2 to the power 40, and 1e39 exceeds the largest float, about
    // 3.4e38. The level row is good and must come through unharmed.
    ASSERT_EQ(raw.exec("PRAGMA journal_mode=WAL;"
                       "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, WITHOUT ROWID;"
                       "INSERT INTO kv VALUES('Coins', 1234.0), ('rp', x'0102'), ('Trash', 1099511627776),"
                       "('level', 3), ('SliderValue', 1e39);"
                       "PRAGMA user_version = 1;"),
              SQLITE_OK);
  }
  LogCapture log;
  auto r = PrefsStore::open(file_);
  ASSERT_TRUE(r.store) << r.message;
  PrefsStore& s = *r.store;
  EXPECT_NE(r.message.find("'rp' holds a blob of 2 bytes"), std::string::npos) << r.message;
  EXPECT_NE(r.message.find("'Trash' holds 1099511627776, past 32 bits"), std::string::npos) << r.message;
  EXPECT_NE(r.message.find("'SliderValue' holds"), std::string::npos) << r.message;
  EXPECT_EQ(s.GetInt("level"), 3);
  EXPECT_EQ(s.GetInt("rp", 7), 7);
  // A value that cannot be read counts as absent, so callers get their own default, as with the 7
  // for rp above.
  EXPECT_FALSE(s.HasKey("Trash"));
  EXPECT_EQ(s.GetFloat("SliderValue"), 0.0f);
  // A float is a legal value in itself, so the mismatch appears when GetInt asks for it. Reading
  // twice checks that the log line is not repeated.
  EXPECT_EQ(s.GetInt("Coins"), 0);
  EXPECT_EQ(s.GetInt("Coins"), 0);
  EXPECT_EQ(log.count("'Coins' holds a float where an int is read"), 1) << "named once, not every frame";

  // Other writes leave them as they were; the game's own write replaces one.
  s.SetInt("level", 4);
  // Since rp reads as absent, deleting it changes nothing and the blob stays in the file, as the
  // raw query below confirms. Setting Coins does replace its row.
  s.DeleteKey("rp");
  s.SetInt("Coins", 50);
  ASSERT_TRUE(s.commit());
  r.store.reset();
  {
    RawDb raw(file_);
    EXPECT_EQ(raw.query("SELECT hex(value) FROM kv WHERE key = 'rp'"), "0102");
    EXPECT_EQ(raw.query("SELECT value FROM kv WHERE key = 'Trash'"), "1099511627776");
    EXPECT_EQ(raw.query("SELECT typeof(value) FROM kv WHERE key = 'Coins'"), "integer");
  }
  auto again = PrefsStore::open(file_);
  ASSERT_TRUE(again.store) << again.message;
  EXPECT_EQ(again.store->GetInt("Coins"), 50);
  EXPECT_EQ(again.store->GetInt("level"), 4);
  // The message may still name rp and Trash, which remain in the file, so the test rules out just
  // the word for damage.
  EXPECT_EQ(again.message.find("damaged"), std::string::npos) << again.message;
}

// ---------------------------------------------------------------------------------------
// [SECTION] A disk that fills during play

TEST_F(IntegrityTest, AFullDiskKeepsTheChangesSaysWhyAndRetries) {
  // Declared before the stores so that it is destroyed after them.
  gs_testing::FullDisk disk;
  auto s = openClean();
  s->SetInt("Coins", 10);
  ASSERT_TRUE(s->commit());
  // The worker finishes its sync and copy before the disk fills, so the failures below belong to
  // the commits under test.
  s->waitForDisk();

  disk.fill();
  s->SetInt("Coins", 99);
  EXPECT_FALSE(s->commit());
  EXPECT_FALSE(s->commit());
  EXPECT_TRUE(s->dirty());
  EXPECT_NE(s->writeError().find("full"), std::string::npos) << s->writeError();
  // Save reports no result here, so dirty and writeError are how a caller learns that the change
  // is still unsaved.
  s->Save();
  EXPECT_TRUE(s->dirty()) << "a quit now would lose the change, and must be told so";

  disk.free();
  // No setter is called again: the pending 99 is written by the retry alone, and success clears
  // the error text.
  EXPECT_TRUE(s->commit());
  EXPECT_FALSE(s->dirty());
  EXPECT_EQ(s->writeError(), "");
  s.reset();
  auto again = openClean();
  EXPECT_EQ(again->GetInt("Coins"), 99);
}

}  // namespace
}  // namespace engine::testing
