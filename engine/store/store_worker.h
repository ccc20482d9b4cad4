// The store's disk work off the game's thread: syncing what was committed, and the copies.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

class StoreWorker {
 public:
  StoreWorker(std::filesystem::path file, int backupsKept);
  // Finishes the job in hand, then stops.
  ~StoreWorker();
  StoreWorker(const StoreWorker&) = delete;
  StoreWorker& operator=(const StoreWorker&) = delete;

  // Both only ask; a job already asked for is not asked twice. Neither allocates.
  void sync();     // the log copied into the file and both on the disk
  void backup();   // a fresh copy in as "<name>.backup-1", the oldest dropped
  void waitIdle();

  struct News {
    std::uint64_t syncs = 0;    // finished syncs so far
    std::uint64_t backups = 0;  // finished copies so far
    std::string syncError;      // of the latest sync; empty when it worked
    std::string backupError;    // of the latest copy; empty when it worked
  };
  // True, with `out` filled, when a job ended since the last call; cheap when none did.
  bool takeNews(News& out);

 private:
  void run();
  bool ensureOpen(std::string& error);
  bool doSync(std::string& error);
  bool doBackup(std::string& error);

  std::filesystem::path file_;
  int kept_;
  sqlite3* db_ = nullptr;  // the worker's own connection, used on its thread only

  std::mutex m_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  bool wantSync_ = false;
  bool wantBackup_ = false;
  bool busy_ = false;
  bool stop_ = false;
  std::atomic<bool> news_{false};  // read without the lock on every frame
  News state_;
  std::thread thread_;
};

}  // namespace engine
