// Files the store cannot use: damaged ones are moved aside, others are refused untouched.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/store/kv_file.h"
#include "store_fixture.h"

namespace engine::testing {
namespace {

// Puts something unusable where the store file belongs, opens the store and checks both the answer
// and what is left on disk. Damaged content still gives a working, empty store: the old bytes move
// to a numbered name beside it and the message says where. A newer schema, a folder in the file's
// place or a parent that cannot be created gives no store and leaves what was there alone. In the
// parameterised test a function spoils the file and names the companions it wrote, and their bytes
// are read before the open, because the open is what moves them.
std::filesystem::path plus(const std::filesystem::path& p, const std::string& suffix) {
  auto q = p;
  q += suffix;
  return q;
}

// A linear congruential generator that keeps one byte from bit 16 upwards at each step. Unsigned
// arithmetic wraps, so the same size and seed give the same bytes, and a test can call it again
// instead of keeping a copy.
std::string garbage(std::size_t n, unsigned seed) {
  std::string bytes(n, '\0');
  for (auto& b : bytes) b = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
  return bytes;
}

// Sorted because a directory iterator promises no order, and two listings are compared as whole
// vectors.
std::vector<std::string> folderListing(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

struct Damage {
  // Becomes part of the test's name, so keep to letters, digits and underscores.
  const char* name;
  // Spoils the file at `file` and returns the companions it left, by suffix.
  std::vector<std::string> (*spoil)(const std::filesystem::path& file);
};

std::vector<std::string> garbageBytes(const std::filesystem::path& file) {
  writeBytes(file, garbage(5000, 1));
  return {};
}

// Only a log can be checked byte for byte: SQLite itself deletes a -journal whose header is
// not valid, as it should.
std::vector<std::string> garbageWithLog(const std::filesystem::path& file) {
  writeBytes(file, garbage(5000, 2));
  // Another seed and length than the main file, so swapped contents would be noticed.
  writeBytes(plus(file, "-wal"), garbage(700, 3));
  return {"-wal"};
}

// A real store whose header survives but whose table pages are overwritten.
std::vector<std::string> overwrittenPages(const std::filesystem::path& file) {
  {
    auto r = PrefsStore::open(file);
    // 300 values of 200 bytes are 60,000 bytes, more than fourteen blocks of 4096, which leaves
    // enough table to overwrite below.
    for (int i = 0; i < 300; ++i) r.store->SetString("key" + std::to_string(i), std::string(200, 'v'));
    r.store->commit();
  }
  std::string bytes = readBytes(file);
  EXPECT_GT(bytes.size(), 8u * 4096) << "the store should span many pages";
  // Overwrites bytes 8192 to 24575. The first two blocks stay whole, so a look at the file header
  // alone would not find the damage.
  for (std::size_t i = 2 * 4096; i < 6 * 4096 && i < bytes.size(); ++i) bytes[i] = '\xAB';
  writeBytes(file, bytes);
  return {};
}

class DamageTest : public StoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamageTest, MovedAsideWithItsLogAndAFreshStoreStarts) {
  const auto companions = GetParam().spoil(file_);
  const std::string damaged = readBytes(file_);
  // The scratch folder starts empty, so the first free number is 1.
  const auto aside = plus(file_, ".damaged-1");
  std::vector<std::string> companionBytes;
  for (const auto& c : companions) companionBytes.push_back(readBytes(plus(file_, c)));

  LogCapture log;
  auto r = PrefsStore::open(file_);
  ASSERT_TRUE(r.store) << r.message;
  EXPECT_NE(r.message.find("damaged"), std::string::npos) << r.message;
  EXPECT_NE(r.message.find(aside.string()), std::string::npos) << r.message;
  EXPECT_TRUE(log.contains(aside.string(), LogLevel::Warning));
  EXPECT_TRUE(r.store->entries().empty());

  EXPECT_EQ(readBytes(aside), damaged) << "the damaged file must be kept as it was";
  for (std::size_t i = 0; i < companions.size(); ++i) {
    // The suffix follows the new name, as in "progress.db.damaged-1-wal", which is where SQLite
    // looks for the log of the file that was moved.
    EXPECT_EQ(readBytes(plus(aside, companions[i])), companionBytes[i]) << companions[i];
  }

  r.store->SetInt("Coins", 500);
  ASSERT_TRUE(r.store->commit());
  r.store.reset();
  // openClean also demands an empty message, so the damage is reported once and not again at the
  // next start.
  auto again = openClean();
  EXPECT_EQ(again->GetInt("Coins"), 500);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamageTest,
                         ::testing::Values(Damage{"garbage", garbageBytes},
                                           Damage{"garbage_with_log", garbageWithLog},
                                           Damage{"overwritten_pages", overwrittenPages}),
                         [](const auto& info) { return std::string(info.param.name); });

class RepairTest : public StoreTest {};

TEST_F(RepairTest, EarlierDamagedCopiesAreNeverOverwritten) {
  writeBytes(plus(file_, ".damaged-1"), "first");
  // A lone log is enough to make number 2 taken: a damaged file moved there would be paired with a
  // log that is not its own. The next free number is therefore 3.
  writeBytes(plus(file_, ".damaged-2-wal"), "a log left from an earlier repair");
  writeBytes(file_, garbage(3000, 9));
  auto r = PrefsStore::open(file_);
  ASSERT_TRUE(r.store) << r.message;
  EXPECT_NE(r.message.find(plus(file_, ".damaged-3").string()), std::string::npos) << r.message;
  EXPECT_EQ(readBytes(plus(file_, ".damaged-1")), "first");
  EXPECT_EQ(readBytes(plus(file_, ".damaged-3")), garbage(3000, 9));
}

// A crash right after creation leaves an empty file: that is a new store, not damage.
TEST_F(RepairTest, EmptyFileIsANewStore) {
  writeBytes(file_, "");
  auto s = openClean();
  EXPECT_TRUE(s->entries().empty());
  EXPECT_FALSE(std::filesystem::exists(plus(file_, ".damaged-1")));
}

TEST_F(RepairTest, NewerSchemaIsRefusedAndLeftByteIdentical) {
  {
    RawDb raw(file_);
    // Table and application id are those of a real store, which leaves the version number as the
    // ground for refusal.
    ASSERT_EQ(raw.exec("CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, WITHOUT ROWID;"
                       "INSERT INTO kv VALUES('Coins', 900);"
                       "PRAGMA application_id = " + std::to_string(KvFile::kApplicationId) + ";"
                       "PRAGMA user_version = 3;"),
              SQLITE_OK);
  }
  // Taken after the raw connection has closed, so its own writes are finished.
  const std::string before = readBytes(file_);
  const auto listing = folderListing(dir_);

  auto r = PrefsStore::open(file_);
  EXPECT_FALSE(r.store);
  EXPECT_NE(r.message.find("newer"), std::string::npos) << r.message;
  EXPECT_NE(r.message.find(file_.string()), std::string::npos) << r.message;
  EXPECT_EQ(readBytes(file_), before);
  auto after = folderListing(dir_);
  // The attempt to open may leave a lock file, which the earlier listing lacks; erasing a name
  // that is not there does nothing.
  std::erase(after, "progress.db.lock");
  EXPECT_EQ(after, listing) << "nothing may be moved aside or created";
}

TEST_F(RepairTest, FileThatCannotBeOpenedIsRefusedNotMoved) {
  // Failing to open says nothing about the content, so it must not count as damage.
  std::filesystem::create_directories(file_);  // a folder where the file should be
  writeBytes(file_ / "inside", "kept");
  auto r = PrefsStore::open(file_);
  EXPECT_FALSE(r.store);
  EXPECT_NE(r.message.find("refused"), std::string::npos) << r.message;
  EXPECT_EQ(readBytes(file_ / "inside"), "kept");
  EXPECT_FALSE(std::filesystem::exists(plus(file_, ".damaged-1")));
}

TEST_F(RepairTest, FolderThatCannotBeCreatedIsRefused) {
  writeBytes(dir_ / "blocker", "a file, not a folder");
  // The parent in this path is a regular file, so no folder can be made there.
  auto r = PrefsStore::open(dir_ / "blocker" / "progress.db");
  EXPECT_FALSE(r.store);
  EXPECT_NE(r.message.find("folder"), std::string::npos) << r.message;
  EXPECT_EQ(readBytes(dir_ / "blocker"), "a file, not a folder");
}

}  // namespace
}  // namespace engine::testing
