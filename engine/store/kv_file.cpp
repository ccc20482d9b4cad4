// The SQLite file behind the saved progress: opening, verifying, repair, and writes.
#include "engine/store/kv_file.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/printable.h"
#include "engine/store/backups.h"
#include "engine/store/file_header.h"
#include "engine/store/store_lock.h"
#include "engine/store/stored_cell.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Decides whether the saved progress can be used, repairs it from a backup when it cannot, and
// then carries the writes. One routine judges a path by its raw bytes, by SQLite's own checks, by
// a checksum per row and by a digest over all rows, and sums that up as a verdict. Opening takes
// the lock first and acts on the verdict; a damaged file alone is moved aside, after which the
// backups and finally a new file go through the same judgement. Later writes reuse prepared
// statements inside a transaction, and the digest must change in the same transaction as the rows,
// or the next opening finds damage.
constexpr const char* kCreate =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value ANY, sum INTEGER NOT NULL) STRICT, WITHOUT ROWID;"
    "CREATE TABLE meta(name TEXT PRIMARY KEY NOT NULL, rows INTEGER NOT NULL, sums INTEGER NOT NULL) "
    "STRICT, WITHOUT ROWID;";
// Opening may meet another connection finishing a checkpoint; that is worth a short wait.
constexpr int kOpenBusyWaitMs = 1000;

// Codes that say the bytes are not a sound database; anything else (permissions, a full
// disk, a lock held elsewhere) says nothing about the file, which must then be left alone.
bool isDamage(int rc) {
  // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779
  // & 0xff is 11, SQLITE_CORRUPT. Without the mask such a code would pass for a harmless refusal.
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// The connection's message describes its latest failed call, so this has to run before a ROLLBACK
// or a close. With no connection, the generic text for the code is used.
std::string describe(sqlite3* db, int rc) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if (text.empty()) text = sqlite3_errstr(rc);
  return text;
}

// Appends to the file name itself, where operator/ would start a new path component: "progress.db"
// with "-wal" gives "progress.db-wal".
fs::path withSuffix(const fs::path& file, std::string_view suffix) {
  fs::path p = file;
  p += std::string(suffix);
  return p;
}

// SQLite finds these files by name alone, so whatever moves or deletes the database has to treat
// them with it.
constexpr std::string_view kCompanions[] = {"-wal", "-shm", "-journal"};

// True also when just a companion is left, so that a name counts as free only if nothing could be
// mistaken for part of the file moved there.
bool anyExists(const fs::path& file) {
  std::error_code ec;
  if (fs::exists(file, ec)) return true;
  for (auto suffix : kCompanions)
    if (fs::exists(withSuffix(file, suffix), ec)) return true;
  return false;
}

// A missing file makes file_size fail and so counts as empty. A log of zero bytes holds no pages
// to replay or roll back.
bool nonEmpty(const fs::path& p) {
  std::error_code ec;
  const auto size = fs::file_size(p, ec);
  return !ec && size > 0;
}

// Errors are ignored, and a name that is not there is no error, so this also clears up after an
// attempt that stopped halfway.
void removeWithCompanions(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
  for (auto suffix : kCompanions) fs::remove(withSuffix(file, suffix), ec);
}

// Renames the file and its companions together: a hot journal separated from its database
// would be replayed onto the wrong one. Returns the new name, or empty with `error` set.
fs::path moveAside(const fs::path& file, std::string& error) {
  fs::path dest;
  // Takes the first number whose four names are all free. With ".damaged-1" present and a lone
  // ".damaged-2-wal", the result is ".damaged-3", so earlier evidence is not overwritten.
  for (int n = 1;; ++n) {
    dest = withSuffix(file, ".damaged-" + std::to_string(n));
    if (!anyExists(dest)) break;
  }
  std::error_code ec;
  // The main file goes first: if this rename fails, nothing has moved yet and the set is still
  // complete under its old name.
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

// For text and blobs the cell only views SQLite's memory, which lasts until the statement is
// stepped, reset or finalized. Callers therefore compute the sum or decode before moving to the
// next row.
StoredCell readCell(sqlite3_stmt* st, int col) {
  StoredCell c;
  switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER:
      c.kind = CellKind::Integer;
      c.integer = sqlite3_column_int64(st, col);
      break;
    case SQLITE_FLOAT:
      c.kind = CellKind::Real;
      c.real = sqlite3_column_double(st, col);
      break;
    case SQLITE_TEXT: {
      c.kind = CellKind::Text;
      // The text is fetched before its length, so that sqlite3_column_bytes counts the UTF-8 form
      // just returned.
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
      c.bytes = std::string_view(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(st, col)));
      break;
    }
    case SQLITE_BLOB: {
      c.kind = CellKind::Blob;
      // SQLite returns null for a blob of zero length, hence the fallback to "" with a length of
      // 0.
      const auto* b = static_cast<const char*>(sqlite3_column_blob(st, col));
      c.bytes = std::string_view(b ? b : "", static_cast<std::size_t>(sqlite3_column_bytes(st, col)));
      break;
    }
    default: c.kind = CellKind::Null; break;
  }
  return c;
}

// Returns an owned copy, which outlives the statement. Taking the bytes with their length keeps a
// key with an embedded zero byte whole, where a C string would cut it short.
std::string keyOf(sqlite3_stmt* st, int col) {
  const auto* k = static_cast<const char*>(sqlite3_column_blob(st, col));
  return std::string(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(st, col)));
}

// Runs `sql` and gives the first column of its first row as text (empty when no row).
int firstColumn(sqlite3* db, const char* sql, std::string& text) {
  sqlite3_stmt* st = nullptr;
  int r = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (r == SQLITE_OK) {
    r = sqlite3_step(st);
    text.clear();
    if (r == SQLITE_ROW) {
      const auto* t = sqlite3_column_text(st, 0);
      if (t) text = reinterpret_cast<const char*>(t);
      // A row and no row both become SQLITE_OK, so callers compare with one code and tell the two
      // apart by the text. A NULL in the column also reads as empty.
      r = SQLITE_OK;
    } else if (r == SQLITE_DONE) {
      r = SQLITE_OK;
    }
  }
  sqlite3_finalize(st);
  return r;
}

}  // namespace

// The outcome of judging one path. The rows and the file are filled in for Ok; the version also
// survives a Newer verdict, because the message to the player quotes it.
struct KvFile::Attempt {
  Verdict verdict = Verdict::Refused;
  std::string detail;
  std::int64_t version = 0;
  std::unique_ptr<KvFile> file;
  std::vector<KvRow> rows;
  KvDigest digest;
};

// Statements go before the connection. The lock is a member and is released after this body has
// run, so no other holder can get in while the database is still closing.
KvFile::~KvFile() {
  for (sqlite3_stmt* s : {begin_, commit_, rollback_, upsert_, delete_, digest_}) sqlite3_finalize(s);
  sqlite3_close_v2(db_);
}

// The checks run from the least intrusive to the most: raw bytes, header values through SQLite,
// integrity, and only then changes such as the journal mode or an upgrade. Moving a writing step
// earlier would let it alter a file that turns out to belong to another program.
KvFile::Attempt KvFile::attach(const fs::path& path) {
  Attempt a;
  // Each unsuccessful end passes through here, which closes the connection and drops rows already
  // read. A detail built from the open file has to be complete by then, as it is when passed as an
  // argument. The version is kept.
  auto verdict = [&a](Verdict v, std::string detail) {
    a.verdict = v;
    a.detail = std::move(detail);
    a.file.reset();
    a.rows.clear();
    return std::move(a);
  };
  // Sorts an SQLite error into damage, which leads open to repair, or a refusal, which leaves the
  // file where it is. A full disk must end up in the second group.
  auto fail = [&](sqlite3* db, int rc, std::string_view doing) {
    return verdict(isDamage(rc) ? Verdict::Damaged : Verdict::Refused,
                   std::string(doing) + ": " + describe(db, rc));
  };

  // Whose file this is, and whether it is whole, from its bytes, before SQLite may write.
  const bool hotJournal = nonEmpty(withSuffix(path, "-journal"));
  // A log with content may hold pages the main file lacks, so the page count in the header cannot
  // prove truncation then.
  const bool logPresent = hotJournal || nonEmpty(withSuffix(path, "-wal"));
  const FileHeader header = readFileHeader(path, logPresent);
  bool fresh = false;
  switch (header.state) {
    case FileHeader::State::NotADatabase:
    case FileHeader::State::Truncated: return verdict(Verdict::Damaged, header.detail);
    case FileHeader::State::Missing:
    // An empty file is handled like a missing one: SQLite may create the database in it, and the
    // checks meant for existing contents are skipped.
    case FileHeader::State::Empty: fresh = true; break;
    case FileHeader::State::Readable:
      // A hot journal may still have to roll the header back; SQLite's answer then decides.
      if (!hotJournal && header.applicationId != kApplicationId &&
          !(header.applicationId == 0 && header.userVersion == 1))
        return verdict(Verdict::Foreign, {});
      break;
  }

  // The object owns the handle from the start. SQLite may hand one back even when opening fails,
  // and the destructor then closes it.
  a.file.reset(new KvFile);
  int rc = sqlite3_open_v2(path.c_str(), &a.file->db_,
                           SQLITE_OPEN_READWRITE | (fresh ? SQLITE_OPEN_CREATE : 0), nullptr);
  sqlite3* db = a.file->db_;
  if (rc != SQLITE_OK) return fail(db, rc, "opening");
  sqlite3_extended_result_codes(db, 1);
  // Until the file has proved sound, closing must not fold a log into it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db, kOpenBusyWaitMs);

  std::string text;
  // The header is read here first, so this is where garbage shows.
  if ((rc = firstColumn(db, "PRAGMA application_id", text)) != SQLITE_OK)
    return fail(db, rc, "reading the header");
  const std::int64_t appId = std::strtoll(text.c_str(), nullptr, 10) & 0xffffffff;
  if ((rc = firstColumn(db, "PRAGMA user_version", text)) != SQLITE_OK)
    return fail(db, rc, "reading the schema version");
  a.version = std::strtoll(text.c_str(), nullptr, 10);
  bool version1 = false;
  if (!fresh) {
    if (appId == kApplicationId) {
      if (a.version > kSchemaVersion) return verdict(Verdict::Newer, {});
      // The id and the version are written in one transaction, both on creation and on upgrade, so
      // this game's id beside version 1, for example, is not a state those leave behind.
      if (a.version != kSchemaVersion)
        return verdict(Verdict::Damaged, "its schema version " + std::to_string(a.version) + " is not one this game wrote");
    } else if (appId == 0 && a.version == 1) {
      // The first builds wrote no application id; their file holds our one table alone.
      if ((rc = firstColumn(db, "SELECT group_concat(name) FROM sqlite_schema", text)) != SQLITE_OK)
        return fail(db, rc, "reading the layout");
      // Other programs may also use version 1 without an id, so the layout has to match exactly:
      // one more table or a listed index gives something like "kv,other" and the file is left
      // alone.
      if (text != "kv") return verdict(Verdict::Foreign, {});
      version1 = true;
    } else {
      return verdict(Verdict::Foreign, {});
    }
  } else if (appId != 0 || a.version != 0) {
    // An unwritten database reports 0 for both numbers. Anything else means contents that the
    // header reading did not see, and creating tables there would change them.
    return verdict(Verdict::Foreign, {});
  }
  // SQLite falls back to a read-only connection when the file cannot be written, and the open
  // still succeeds. Without this test the failure would surface at the first write.
  if (sqlite3_db_readonly(db, "main") == 1) return verdict(Verdict::Refused, "the file is read-only");
  if (!fresh) {
    if ((rc = firstColumn(db, "PRAGMA quick_check", text)) != SQLITE_OK) return fail(db, rc, "checking the file");
    // The check reports problems as rows rather than as an error code, so a successful call can
    // still mean damage. The first row is enough to know.
    if (text != "ok") return verdict(Verdict::Damaged, "integrity check: " + printable(text));
  }
  std::string detail;
  // Created whole in one transaction before the switch to the log, so a crash leaves either
  // an empty file or a complete one with this game's id.
  if (fresh && !a.file->create(detail)) return verdict(Verdict::Refused, "creating the table: " + detail);
  if ((rc = firstColumn(db, "PRAGMA journal_mode=WAL", text)) != SQLITE_OK)
    return fail(db, rc, "switching to write-ahead logging");
  if (text != "wal")
    Log::Warning("saved progress at " + path.string() + " runs in journal mode " + text +
                 " (write-ahead logging unavailable)");
  // Frame commits never wait for the disk; the store's worker syncs once a second instead.
  if ((rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0", nullptr, nullptr,
                         nullptr)) != SQLITE_OK)
    return fail(db, rc, "setting the sync mode");
  // The upgrade comes before the statements are prepared and the rows read, because both need the
  // sum column and the meta table that it adds.
  if (version1 && !a.file->migrateFromVersion1(detail)) return verdict(Verdict::Refused, "upgrading: " + detail);
  // Preparing doubles as a check of the layout: a missing table or column makes it fail, and that
  // counts as damage whatever the code.
  if (!a.file->prepareStatements())
    return verdict(Verdict::Damaged, "unexpected layout: " + a.file->error_);
  bool damaged = false;
  if (!a.file->loadRows(a.rows, a.digest, detail, damaged))
    return verdict(damaged ? Verdict::Damaged : Verdict::Refused, detail);
  // All checks have passed, so closing may again copy the log into the main file.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  a.verdict = Verdict::Ok;
  return a;
}

// The digest row is inserted here with zeros because later writes only update it. If it were
// missing, that update would change nothing and still succeed.
bool KvFile::create(std::string& detail) {
  const std::string sql = "BEGIN IMMEDIATE; PRAGMA application_id=" + std::to_string(kApplicationId) + ";" +
                          kCreate + "INSERT INTO meta VALUES('digest', 0, 0); PRAGMA user_version=" +
                          std::to_string(kSchemaVersion) + "; COMMIT";
  const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  detail = describe(db_, rc);
  // Ends the transaction if a statement in the middle failed. The reason was taken before this,
  // since the rollback replaces the connection's message.
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

// Adds a sum to each row and the digest over them, all in one transaction: a crash or an error
// leaves the version 1 file as it was, ready for another try.
bool KvFile::migrateFromVersion1(std::string& detail) {
  auto exec = [&](const std::string& sql) {
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) detail = describe(db_, rc);
    return rc == SQLITE_OK;
  };
  // SQLite demands a default for a NOT NULL column added to an existing table. The zeros are
  // placeholders that the loop below overwrites before the commit.
  if (!exec("BEGIN IMMEDIATE; ALTER TABLE kv ADD COLUMN sum INTEGER NOT NULL DEFAULT 0;"
            "CREATE TABLE meta(name TEXT PRIMARY KEY NOT NULL, rows INTEGER NOT NULL, sums INTEGER NOT NULL) "
            "STRICT, WITHOUT ROWID"))
    return exec("ROLLBACK"), false;
  sqlite3_stmt* read = nullptr;
  sqlite3_stmt* write = nullptr;
  KvDigest digest;
  // The second statement names the sum column, so it can be prepared only after the ALTER TABLE
  // above has run.
  bool ok = sqlite3_prepare_v2(db_, "SELECT key, value FROM kv", -1, &read, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db_, "UPDATE kv SET sum = ?1 WHERE key = ?2", -1, &write, nullptr) == SQLITE_OK;
  int rc = SQLITE_OK;
  while (ok && (rc = sqlite3_step(read)) == SQLITE_ROW) {
    const std::string key = keyOf(read, 0);
    const std::uint64_t sum = cellSum(key, readCell(read, 1));
    digest.add(sum);
    sqlite3_bind_int64(write, 1, static_cast<sqlite3_int64>(sum));
    // The key is bound without a copy. It stays alive until the step below is done, and the reset
    // makes the statement ready for the next binding.
    sqlite3_bind_text(write, 2, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    ok = sqlite3_step(write) == SQLITE_DONE;
    sqlite3_reset(write);
  }
  // The loop also ends when reading fails. Only SQLITE_DONE shows that the last row was reached,
  // and a digest over part of the rows must not be committed.
  ok = ok && rc == SQLITE_DONE;
  if (!ok) detail = describe(db_, sqlite3_errcode(db_));
  sqlite3_finalize(read);
  sqlite3_finalize(write);
  if (!ok) return exec("ROLLBACK"), false;
  // The sums are written as signed numbers because SQLite integers are signed: all 64 bits set
  // become -1, and loadRows casts them back. Written unsigned, a value from 2^63 up would be read
  // as a floating-point number.
  if (!exec("INSERT INTO meta VALUES('digest', " + std::to_string(digest.rows) + ", " +
            std::to_string(static_cast<std::int64_t>(digest.sums)) + "); PRAGMA application_id=" +
            std::to_string(kApplicationId) + "; PRAGMA user_version=" + std::to_string(kSchemaVersion) +
            "; COMMIT"))
    return exec("ROLLBACK"), false;
  Log::Info("saved progress upgraded to carry a checksum with every value");
  return true;
}

KvFile::OpenResult KvFile::open(const fs::path& path) {
  OpenResult result;
  const std::string name = printable(path.string(), 200);
  // A refusal returns no file and no rows. The lock, still a local of open at that point, is
  // released on return.
  auto refuse = [&](const std::string& why) {
    result.file.reset();
    result.rows.clear();
    result.message = "saved progress at " + name + " refused: " + why;
    return std::move(result);
  };
  // Unreadable values do not stop the game from starting, but they are named in the message. An
  // empty message in the end means there was nothing to report, and nothing is logged.
  auto accept = [&](Attempt& a, std::string message) {
    result.file = std::move(a.file);
    result.rows = std::move(a.rows);
    result.digest = a.digest;
    std::string unreadable;
    for (const KvRow& row : result.rows)
      if (!row.unreadable.empty())
        unreadable.append(unreadable.empty() ? "" : "; ").append(engine::quoted(row.key)).append(" holds ").append(row.unreadable);
    if (!unreadable.empty())
      message += (message.empty() ? "saved progress at " + name + ": " : "; ") + unreadable +
                 " (read as absent, kept as stored until the game writes them)";
    result.message = std::move(message);
    if (!result.message.empty()) Log::Warning(result.message);
    return std::move(result);
  };

  std::error_code ec;
  // A bare file name has no folder to create; "." then stands in for it in the message about the
  // lock.
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  if (path.has_parent_path()) {
    fs::create_directories(folder, ec);
    if (ec) return refuse("could not create its folder: " + ec.message());
  }
  std::string lockError;
  // Taken before the first look at the file, because the repair below renames and deletes files
  // that another running game could be using. Its own name is not among the companions, so moving
  // the database aside leaves it in place.
  auto lock = StoreLock::acquire(withSuffix(path, ".lock"), lockError);
  if (!lock) {
    result.message = "saved progress in " + printable(folder.string(), 200) + " refused: " + lockError;
    return result;
  }

  Attempt a = attach(path);
  switch (a.verdict) {
    case Verdict::Ok:
      // Handing the lock to the file keeps it held for as long as the connection lives.
      a.file->lock_ = std::move(lock);
      return accept(a, {});
    case Verdict::Newer:
      return refuse("its schema version " + std::to_string(a.version) + " is newer than this build's " +
                    std::to_string(kSchemaVersion) + "; left untouched");
    case Verdict::Foreign:
      return refuse("it is not this game's saved progress (an SQLite file of another program); left untouched");
    case Verdict::Refused: return refuse(a.detail + "; left untouched");
    case Verdict::Damaged: break;
  }

  std::string moveError;
  // The failed attempt has closed its connection already, so no open handle follows the file to
  // its new name.
  const fs::path dest = moveAside(path, moveError);
  if (dest.empty()) return refuse("it is damaged (" + a.detail + ") and " + moveError);
  const std::string damaged = "saved progress at " + name + " was damaged (" + a.detail + "); moved it aside to " +
                              printable(dest.string(), 200);
  // The newest copy that proves sound; each is tried on a copy of its own, so a bad one
  // stays as it was for a later look.
  for (const fs::path& backup : backupFiles(path, kBackupsKept)) {
    // Judging may upgrade or otherwise write to the file, so it works on this copy and the backup
    // keeps its bytes.
    fs::copy_file(backup, path, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      Log::Warning("could not restore " + backup.string() + ": " + ec.message());
      removeWithCompanions(path);
      continue;
    }
    // A backup gets the same full judgement as the main file, including the upgrade from version
    // 1. Any verdict other than Ok, a newer version among them, moves on to the next older copy.
    Attempt restored = attach(path);
    if (restored.verdict == Verdict::Ok) {
      restored.file->lock_ = std::move(lock);
      return accept(restored, damaged + " and restored the copy of " + backupTime(backup) + " from " +
                                  printable(backup.filename().string()));
    }
    Log::Warning("the copy " + backup.string() + " is not sound either (" + restored.detail + ")");
    restored.file.reset();
    // A log left by this attempt would otherwise be applied to the next copy put under the same
    // name.
    removeWithCompanions(path);
  }
  // Nothing is left at the path by now, so this attempt takes the branch that creates a new
  // database.
  Attempt fresh = attach(path);
  if (fresh.verdict != Verdict::Ok)
    return refuse(damaged + ", but a fresh file could not be made: " + fresh.detail);
  fresh.file->lock_ = std::move(lock);
  return accept(fresh, damaged + "; there was no sound copy, so a new game starts");
}

// Stops at the first statement that does not compile. Those already prepared belong to the object,
// and its destructor finalizes them.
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
       "INSERT INTO kv(key, value, sum) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO UPDATE SET value = "
       "excluded.value, sum = excluded.sum"},
      {&delete_, "DELETE FROM kv WHERE key = ?1"},
      {&digest_, "UPDATE meta SET rows = ?1, sums = ?2 WHERE name = 'digest'"},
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

// Rebuilds the digest from the rows actually found and compares it with the recorded one. Rows and
// digest are added to without being cleared, so both have to come in empty. The flag tells the
// caller whether a failure is damage or just a failed read.
bool KvFile::loadRows(std::vector<KvRow>& rows, KvDigest& digest, std::string& detail, bool& damaged) {
  damaged = false;
  auto failed = [&](int rc) {
    damaged = isDamage(rc);
    detail = "reading the values: " + describe(db_, rc);
    return false;
  };
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, value, sum FROM kv ORDER BY key", -1, &st, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    KvRow row;
    row.key = keyOf(st, 0);
    const StoredCell cell = readCell(st, 1);
    row.sum = static_cast<std::uint64_t>(sqlite3_column_int64(st, 2));
    // The type is tested as well because SQLite turns a value of another type into a number, and
    // NULL into 0, which could hide a broken column.
    if (sqlite3_column_type(st, 2) != SQLITE_INTEGER || cellSum(row.key, cell) != row.sum) {
      sqlite3_finalize(st);
      damaged = true;
      detail = "the value of '" + printable(row.key) + "' does not match its checksum";
      return false;
    }
    DecodedCell decoded = decodeCell(cell);
    row.value = std::move(decoded.value);
    // A value that matches its sum but cannot be decoded is not damage. Its row still counts
    // towards the digest, since it stays in the file.
    row.unreadable = std::move(decoded.unreadable);
    digest.add(row.sum);
    rows.push_back(std::move(row));
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return failed(rc);

  st = nullptr;
  rc = sqlite3_prepare_v2(db_, "SELECT rows, sums FROM meta WHERE name = 'digest'", -1, &st, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  rc = sqlite3_step(st);
  KvDigest stored;
  const bool found = rc == SQLITE_ROW;
  if (found) {
    stored.rows = sqlite3_column_int64(st, 0);
    stored.sums = static_cast<std::uint64_t>(sqlite3_column_int64(st, 1));
    // The name is the primary key, so there is at most one row. Treating it as the end lets one
    // test below catch real errors.
    rc = SQLITE_DONE;
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return failed(rc);
  // Sums 3 and 5 are recorded as 2 rows and 3 xor 5 = 6; if the second is lost, 1 row and 3 are
  // found. The count covers what xor misses: two lost rows with equal sums cancel out, but the
  // number still drops by 2.
  if (!found || !(stored == digest)) {
    damaged = true;
    detail = "its values do not add up to the checksum of the whole (" + std::to_string(digest.rows) +
             " rows found, " + std::to_string(found ? stored.rows : 0) + " recorded): rows were lost or added";
    return false;
  }
  return true;
}

bool KvFile::step(sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  // The reset makes the statement usable again and ends its hold on the database. It keeps the old
  // bindings, so callers bind all parameters anew before each run.
  sqlite3_reset(stmt);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
  error_ = describe(db_, rc);
  return false;
}

bool KvFile::begin(int busyWaitMs) {
  // Replaces the longer wait used for opening and stays in force for later calls. The immediate
  // transaction asks for the write lock here, so a busy database shows before any row is written.
  sqlite3_busy_timeout(db_, busyWaitMs);
  return step(begin_);
}

// The sum must be the one cellSum gives for this key and the value as stored, or the next opening
// reports the row as damaged. The pointers are bound without a copy, which is enough because the
// statement runs before this returns.
bool KvFile::put(std::string_view key, const PrefValue& value, std::uint64_t sum) {
  // Keys come from outside input: bound, never spliced into SQL.
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  switch (value.type) {
    case PrefType::Int: sqlite3_bind_int(upsert_, 2, value.i); break;
    // Widening a float to a double is exact for finite values, so storing it as SQLite's 8-byte
    // REAL loses no precision.
    case PrefType::Float: sqlite3_bind_double(upsert_, 2, static_cast<double>(value.f)); break;
    case PrefType::Text:
      sqlite3_bind_text(upsert_, 2, value.s.data(), static_cast<int>(value.s.size()), SQLITE_STATIC);
      break;
  }
  sqlite3_bind_int64(upsert_, 3, static_cast<sqlite3_int64>(sum));
  return step(upsert_);
}

// Deleting a key that is not stored succeeds too, so true does not prove that a row went away. The
// caller must take a sum out of the digest only for a row that existed.
bool KvFile::erase(std::string_view key) {
  sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  return step(delete_);
}

// Has to come after the puts and erases and before the commit they belong to, with the totals that
// hold once they are applied.
bool KvFile::putDigest(const KvDigest& digest) {
  sqlite3_bind_int64(digest_, 1, digest.rows);
  sqlite3_bind_int64(digest_, 2, static_cast<sqlite3_int64>(digest.sums));
  return step(digest_);
}

bool KvFile::commit() {
  if (step(commit_)) return true;
  // A failed COMMIT may leave the transaction open; end it so the next frame starts clean.
  rollback();
  return false;
}

void KvFile::rollback() {
  // SQLite ends the transaction by itself after some errors, and a ROLLBACK would then fail.
  // Autocommit being on means none is open, which also makes a second call harmless.
  if (sqlite3_get_autocommit(db_)) return;
  // The caller wants to know why the write failed, so a failing rollback must not replace that
  // reason.
  const std::string keep = error_;
  step(rollback_);
  error_ = keep;
}

bool KvFile::checkpoint() {
  // The passive mode does not wait for readers or writers. Automatic checkpoints are switched off
  // on opening, so the log keeps growing until this is called or the connection closes.
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  error_ = describe(db_, rc);
  return false;
}

}  // namespace engine
