// The store worker: one thread with its own connection. A passive checkpoint waits for no
// writer and syncs the log before copying it and the file after, so the game's commits go
// on at memory speed while this makes them durable.
#include "engine/store/store_worker.h"

#include <sqlite3.h>

#include "engine/store/backups.h"

namespace engine {
namespace fs = std::filesystem;

StoreWorker::StoreWorker(fs::path file, int backupsKept)
    : file_(std::move(file)), kept_(backupsKept), thread_([this] { run(); }) {}

StoreWorker::~StoreWorker() {
  {
    std::lock_guard<std::mutex> g(m_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
  sqlite3_close_v2(db_);
}

void StoreWorker::sync() {
  {
    std::lock_guard<std::mutex> g(m_);
    wantSync_ = true;
  }
  wake_.notify_one();
}

void StoreWorker::backup() {
  {
    std::lock_guard<std::mutex> g(m_);
    wantBackup_ = true;
  }
  wake_.notify_one();
}

void StoreWorker::waitIdle() {
  std::unique_lock<std::mutex> g(m_);
  idle_.wait(g, [this] { return !busy_ && !wantSync_ && !wantBackup_; });
}

bool StoreWorker::takeNews(News& out) {
  if (!news_.load(std::memory_order_acquire)) return false;
  std::lock_guard<std::mutex> g(m_);
  news_.store(false, std::memory_order_relaxed);
  out = state_;
  return true;
}

void StoreWorker::run() {
  std::unique_lock<std::mutex> g(m_);
  for (;;) {
    wake_.wait(g, [this] { return stop_ || wantSync_ || wantBackup_; });
    if (stop_) break;
    const bool sync = wantSync_;
    const bool backup = wantBackup_ && !sync;  // a copy waits for the sync asked with it
    if (sync) wantSync_ = false;
    if (backup) wantBackup_ = false;
    busy_ = true;
    g.unlock();
    std::string error;
    const bool ok = sync ? doSync(error) : doBackup(error);
    g.lock();
    busy_ = false;
    if (sync) {
      ++state_.syncs;
      state_.syncError = ok ? std::string() : error;
    } else {
      ++state_.backups;
      state_.backupError = ok ? std::string() : error;
    }
    news_.store(true, std::memory_order_release);
    idle_.notify_all();
  }
  busy_ = false;
  idle_.notify_all();
}

bool StoreWorker::ensureOpen(std::string& error) {
  if (db_) return true;
  const int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) {
    error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  // This connection only reads and checkpoints; the game's own closes the log at the end.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  return true;
}

bool StoreWorker::doSync(std::string& error) {
  if (!ensureOpen(error)) return false;
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  error = sqlite3_errmsg(db_);
  return false;
}

bool StoreWorker::doBackup(std::string& error) {
  if (!ensureOpen(error)) return false;
  fs::path fresh = file_;
  fresh += ".backup-new";
  std::error_code ec;
  fs::remove(fresh, ec);  // a copy a crash left half-made
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(st, 1, fresh.c_str(), -1, SQLITE_TRANSIENT);
    rc = sqlite3_step(st);
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    error = "copying: " + std::string(sqlite3_errmsg(db_));
    fs::remove(fresh, ec);
    return false;
  }
  if (!syncPath(fresh, error) || !rotateBackupIn(fresh, file_, kept_, error)) {
    fs::remove(fresh, ec);
    return false;
  }
  return true;
}

}  // namespace engine
