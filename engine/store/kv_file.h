// The SQLite file behind the saved progress: opening, verifying, repair, and writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/pref_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class StoreLock;

struct KvRow {
  std::string key;
  PrefValue value;
  std::uint64_t sum = 0;
  // Not empty: a value this build cannot read (what it holds). Kept in the file as it is
  // and read as absent until the game writes that key.
  std::string unreadable;
};

// What the file says about all its rows together: their number and their sums combined,
// so that a row lost or added is found as surely as a changed one.
struct KvDigest {
  std::int64_t rows = 0;
  std::uint64_t sums = 0;  // xor of every row's sum
  void add(std::uint64_t sum) { ++rows, sums ^= sum; }
  void remove(std::uint64_t sum) { --rows, sums ^= sum; }
  bool operator==(const KvDigest&) const = default;
};

class KvFile {
 public:
  static constexpr int kSchemaVersion = 2;
  // "GSPG" in the header: this game's saved progress, not some other program's database.
  static constexpr std::uint32_t kApplicationId = 0x47535047;
  static constexpr int kBackupsKept = 3;

  struct OpenResult {
    std::unique_ptr<KvFile> file;  // null when refused
    std::vector<KvRow> rows;       // everything stored, sorted by key
    KvDigest digest;
    std::string message;           // empty when all was well
  };
  // Never throws and never writes a file that is not its own. Takes the store's lock first:
  // a store open in another game is refused. A damaged file is renamed to
  // "<name>.damaged-<n>" (with its -wal, -shm and -journal) and the newest sound copy
  // among "<name>.backup-<n>" is restored; a fresh store starts only when there is none.
  static OpenResult open(const std::filesystem::path& file);

  ~KvFile();
  KvFile(const KvFile&) = delete;
  KvFile& operator=(const KvFile&) = delete;

  // One write transaction: begin, any number of put/erase, the digest, then commit (or
  // rollback on a failure). busyWaitMs bounds how long begin waits for another writer.
  bool begin(int busyWaitMs);
  bool put(std::string_view key, const PrefValue& value, std::uint64_t sum);
  bool erase(std::string_view key);
  bool putDigest(const KvDigest& digest);
  bool commit();
  void rollback();
  // Copies the log into the main file, which also waits for the disk to have it.
  bool checkpoint();

  // What the last failed call reported.
  const std::string& error() const { return error_; }

 private:
  enum class Verdict { Ok, Damaged, Newer, Foreign, Refused };
  struct Attempt;

  KvFile() = default;
  static Attempt attach(const std::filesystem::path& file);
  bool create(std::string& detail);
  bool migrateFromVersion1(std::string& detail);
  bool prepareStatements();
  bool loadRows(std::vector<KvRow>& rows, KvDigest& digest, std::string& detail, bool& damaged);
  bool step(sqlite3_stmt* stmt);

  std::unique_ptr<StoreLock> lock_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* digest_ = nullptr;
  std::string error_;
};

}  // namespace engine
