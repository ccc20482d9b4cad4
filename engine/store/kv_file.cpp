// The SQLite file behind the saved progress: opening, repair by moving aside, and writes.
#include "engine/store/kv_file.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, WITHOUT ROWID";
// Opening may meet another process finishing a checkpoint; that is worth a short wait.
constexpr int kOpenBusyWaitMs = 1000;

// Codes that say the bytes are not a sound database; anything else (permissions, a full
// disk, a lock held elsewhere) says nothing about the file, which must then be left alone.
bool isDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string describe(sqlite3* db, int rc) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if (text.empty()) text = sqlite3_errstr(rc);
  return text;
}

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
  fs::path p = file;
  p += std::string(suffix);
  return p;
}

constexpr std::string_view kCompanions[] = {"-wal", "-shm", "-journal"};

bool anyExists(const fs::path& file) {
  std::error_code ec;
  if (fs::exists(file, ec)) return true;
  for (auto suffix : kCompanions)
    if (fs::exists(withSuffix(file, suffix), ec)) return true;
  return false;
}

// Renames the file and its companions together: a hot journal separated from its database
// would be replayed onto the wrong one. Returns the new name, or empty with `error` set.
fs::path moveAside(const fs::path& file, std::string& error) {
  fs::path dest;
  for (int n = 1;; ++n) {
    dest = withSuffix(file, ".damaged-" + std::to_string(n));
    if (!anyExists(dest)) break;
  }
  std::error_code ec;
  fs::rename(file, dest, ec);
  if (ec) {
    error = "could not rename it to " + dest.string() + ": " + ec.message();
    return {};
  }
  for (auto suffix : kCompanions) {
    const fs::path from = withSuffix(file, suffix);
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, withSuffix(dest, suffix), ec);
    if (ec) {
      // A leftover log would be replayed onto the fresh file; losing it is the lesser harm.
      Log::Warning("could not move " + from.string() + " aside (" + ec.message() + "); deleted it");
      fs::remove(from, ec);
    }
  }
  return dest;
}

}  // namespace

struct KvFile::Attempt {
  Verdict verdict = Verdict::Refused;
  std::string detail;
  int version = 0;
  std::unique_ptr<KvFile> file;
  std::vector<KvRow> rows;
};

KvFile::~KvFile() {
  for (sqlite3_stmt* s : {begin_, commit_, rollback_, upsert_, delete_}) sqlite3_finalize(s);
  sqlite3_close_v2(db_);
}

KvFile::Attempt KvFile::attach(const fs::path& path) {
  Attempt a;
  auto fail = [&a](sqlite3* db, int rc, std::string_view doing) {
    a.verdict = isDamage(rc) ? Verdict::Damaged : Verdict::Refused;
    a.detail = std::string(doing) + ": " + describe(db, rc);
    a.file.reset();
    return std::move(a);
  };

  a.file.reset(new KvFile);
  int rc = sqlite3_open_v2(path.c_str(), &a.file->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           nullptr);
  sqlite3* db = a.file->db_;
  if (rc != SQLITE_OK) return fail(db, rc, "opening");
  sqlite3_extended_result_codes(db, 1);
  // Until the file has proved sound, closing must not fold a log into it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db, kOpenBusyWaitMs);

  auto firstColumn = [db](const char* sql, std::string& text) {
    sqlite3_stmt* st = nullptr;
    int r = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (r == SQLITE_OK) {
      r = sqlite3_step(st);
      if (r == SQLITE_ROW) {
        const auto* t = sqlite3_column_text(st, 0);
        text = t ? reinterpret_cast<const char*>(t) : "";
        r = SQLITE_OK;
      } else if (r == SQLITE_DONE) {
        text.clear();
        r = SQLITE_OK;
      }
    }
    sqlite3_finalize(st);
    return r;
  };

  std::string text;
  // The header is read here first, so this is where garbage shows.
  if ((rc = firstColumn("PRAGMA user_version", text)) != SQLITE_OK)
    return fail(db, rc, "reading the schema version");
  a.version = std::atoi(text.c_str());
  if (a.version > kSchemaVersion) {
    a.verdict = Verdict::Newer;
    a.file.reset();
    return a;
  }
  if (sqlite3_db_readonly(db, "main") == 1) {
    a.verdict = Verdict::Refused;
    a.detail = "the file is read-only";
    a.file.reset();
    return a;
  }
  if ((rc = firstColumn("PRAGMA quick_check", text)) != SQLITE_OK)
    return fail(db, rc, "checking the file");
  if (text != "ok") {
    a.verdict = Verdict::Damaged;
    a.detail = "integrity check: " + text;
    a.file.reset();
    return a;
  }
  if ((rc = firstColumn("PRAGMA journal_mode=WAL", text)) != SQLITE_OK)
    return fail(db, rc, "switching to write-ahead logging");
  if (text != "wal")
    Log::Warning("saved progress at " + path.string() + " runs in journal mode " + text +
                 " (write-ahead logging unavailable)");
  if ((rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
    return fail(db, rc, "setting the sync mode");

  const std::string setup = std::string("BEGIN IMMEDIATE;") + kSchema + ";PRAGMA user_version=" +
                            std::to_string(kSchemaVersion) + ";COMMIT";
  if ((rc = sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return fail(db, rc, "creating the table");
  }
  if (!a.file->prepareStatements()) {
    // The table exists but is not laid out as ours: not a file this game can read.
    a.verdict = Verdict::Damaged;
    a.detail = "unexpected layout: " + a.file->error_;
    a.file.reset();
    return a;
  }
  std::string warnings;
  if (!a.file->loadRows(a.rows, warnings)) {
    a.verdict = isDamage(sqlite3_errcode(db)) ? Verdict::Damaged : Verdict::Refused;
    a.detail = "reading the values: " + a.file->error_;
    a.file.reset();
    return a;
  }
  if (!warnings.empty()) Log::Warning("saved progress at " + path.string() + ": " + warnings);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  a.verdict = Verdict::Ok;
  return a;
}

KvFile::OpenResult KvFile::open(const fs::path& path) {
  OpenResult result;
  const std::string name = path.string();
  auto refuse = [&](const std::string& why) {
    result.file.reset();
    result.rows.clear();
    result.message = "saved progress at " + name + " refused: " + why;
    Log::Error(result.message);
    return std::move(result);
  };

  std::error_code ec;
  if (path.has_parent_path()) {
    fs::create_directories(path.parent_path(), ec);
    if (ec) return refuse("could not create its folder: " + ec.message());
  }

  Attempt a = attach(path);
  switch (a.verdict) {
    case Verdict::Ok:
      result.file = std::move(a.file);
      result.rows = std::move(a.rows);
      return result;
    case Verdict::Newer:
      return refuse("its schema version " + std::to_string(a.version) +
                    " is newer than this build's " + std::to_string(kSchemaVersion) +
                    "; left untouched");
    case Verdict::Refused:
      return refuse(a.detail + "; left untouched");
    case Verdict::Damaged:
      break;
  }

  std::string moveError;
  const fs::path dest = moveAside(path, moveError);
  if (dest.empty()) return refuse("it is damaged (" + a.detail + ") and " + moveError);
  Attempt fresh = attach(path);
  if (fresh.verdict != Verdict::Ok)
    return refuse("it was damaged (" + a.detail + ") and moved aside to " + dest.string() +
                  ", but a fresh file could not be made: " + fresh.detail);
  result.file = std::move(fresh.file);
  result.message = "saved progress at " + name + " was damaged (" + a.detail +
                   "); moved it aside to " + dest.string() + " and started fresh";
  Log::Warning(result.message);
  return result;
}

bool KvFile::prepareStatements() {
  struct Item {
    sqlite3_stmt** stmt;
    const char* sql;
  };
  const Item items[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_,
       "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
       "excluded.value"},
      {&delete_, "DELETE FROM kv WHERE key = ?1"},
  };
  for (const Item& it : items) {
    const int rc = sqlite3_prepare_v3(db_, it.sql, -1, SQLITE_PREPARE_PERSISTENT, it.stmt, nullptr);
    if (rc != SQLITE_OK) {
      error_ = describe(db_, rc);
      return false;
    }
  }
  return true;
}

bool KvFile::loadRows(std::vector<KvRow>& rows, std::string& warnings) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM kv ORDER BY key", -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    error_ = describe(db_, rc);
    return false;
  }
  int skipped = 0;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    KvRow row;
    const auto* k = static_cast<const char*>(sqlite3_column_blob(st, 0));
    row.key.assign(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    switch (sqlite3_column_type(st, 1)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(st, 1);
        if (v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max()) {
          ++skipped;
          continue;
        }
        row.value.type = PrefType::Int;
        row.value.i = static_cast<std::int32_t>(v);
        break;
      }
      case SQLITE_FLOAT:
        row.value.type = PrefType::Float;
        row.value.f = static_cast<float>(sqlite3_column_double(st, 1));
        break;
      case SQLITE_TEXT: {
        const auto* t = sqlite3_column_text(st, 1);
        row.value.type = PrefType::Text;
        row.value.s.assign(reinterpret_cast<const char*>(t),
                           static_cast<std::size_t>(sqlite3_column_bytes(st, 1)));
        break;
      }
      case SQLITE_NULL:
        // SQLite keeps no NaN: binding one stores NULL, and this store writes NULL for nothing else.
        row.value.type = PrefType::Float;
        row.value.f = std::numeric_limits<float>::quiet_NaN();
        break;
      default:
        ++skipped;
        continue;
    }
    rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) {
    error_ = describe(db_, rc);
    sqlite3_finalize(st);
    return false;
  }
  sqlite3_finalize(st);
  if (skipped)
    warnings = "ignored " + std::to_string(skipped) + " value(s) of a kind this build cannot read";
  return true;
}

bool KvFile::step(sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
  error_ = describe(db_, rc);
  return false;
}

bool KvFile::begin(int busyWaitMs) {
  sqlite3_busy_timeout(db_, busyWaitMs);
  return step(begin_);
}

bool KvFile::put(std::string_view key, const PrefValue& value) {
  // Keys come from outside input: bound, never spliced into SQL.
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  switch (value.type) {
    case PrefType::Int: sqlite3_bind_int(upsert_, 2, value.i); break;
    case PrefType::Float: sqlite3_bind_double(upsert_, 2, static_cast<double>(value.f)); break;
    case PrefType::Text:
      sqlite3_bind_text(upsert_, 2, value.s.data(), static_cast<int>(value.s.size()), SQLITE_STATIC);
      break;
  }
  return step(upsert_);
}

bool KvFile::erase(std::string_view key) {
  sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  return step(delete_);
}

bool KvFile::commit() {
  if (step(commit_)) return true;
  // A failed COMMIT may leave the transaction open; end it so the next frame starts clean.
  rollback();
  return false;
}

void KvFile::rollback() {
  if (sqlite3_get_autocommit(db_)) return;
  const std::string keep = error_;
  step(rollback_);
  error_ = keep;
}

bool KvFile::checkpoint() {
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  error_ = describe(db_, rc);
  return false;
}

}  // namespace engine
