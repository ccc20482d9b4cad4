// The SQLite file behind the saved progress: opening, repair by moving aside, and writes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/pref_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct KvRow {
  std::string key;
  PrefValue value;
};

class KvFile {
 public:
  static constexpr int kSchemaVersion = 1;

  struct OpenResult {
    std::unique_ptr<KvFile> file;  // null when refused
    std::vector<KvRow> rows;       // everything stored, sorted by key
    std::string message;           // empty when all was well
  };
  // Never throws and never overwrites a file it cannot read: a damaged one is renamed to
  // "<name>.damaged-<n>" (with its -wal, -shm and -journal) before a fresh one is made.
  static OpenResult open(const std::filesystem::path& file);

  ~KvFile();
  KvFile(const KvFile&) = delete;
  KvFile& operator=(const KvFile&) = delete;

  // One write transaction: begin, any number of put/erase, then commit (or rollback on a
  // failure). busyWaitMs bounds how long begin waits for another writer's lock.
  bool begin(int busyWaitMs);
  bool put(std::string_view key, const PrefValue& value);
  bool erase(std::string_view key);
  bool commit();
  void rollback();
  // Copies the log into the main file, which also waits for the disk to have it.
  bool checkpoint();

  // What the last failed call reported.
  const std::string& error() const { return error_; }

 private:
  enum class Verdict { Ok, Damaged, Newer, Refused };
  struct Attempt;

  KvFile() = default;
  static Attempt attach(const std::filesystem::path& file);
  bool prepareStatements();
  bool loadRows(std::vector<KvRow>& rows, std::string& warnings);
  bool step(sqlite3_stmt* stmt);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  std::string error_;
};

}  // namespace engine
