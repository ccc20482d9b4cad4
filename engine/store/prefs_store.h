// The saved progress: typed values read from memory, changes committed to disk once a frame.
#pragma once

#include <array>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/store/kv_file.h"
#include "engine/store/pref_value.h"

namespace engine {

class StoreWorker;

// When the store goes to the disk beyond its frame commits. Tests shorten these and pass a
// clock of their own.
struct StoreTiming {
  std::int64_t syncEveryMs = 1000;         // a power cut loses at most about this much play
  std::int64_t backupEveryMs = 5 * 60 * 1000;  // while there are changes to copy
  std::function<std::int64_t()> nowMs;     // steady milliseconds; empty: the system's
};

class PrefsStore {
 public:
  struct OpenResult {
    std::unique_ptr<PrefsStore> store;  // null when refused
    std::string message;                // empty when all was well, else what happened
  };
  // Opens or creates the file, creating its folders, and locks it for this store alone. A
  // damaged file is moved aside (with its -wal, -shm and -journal) to "<name>.damaged-<n>"
  // and the newest sound copy of it restored; a file of a newer schema or of another
  // program, one in use by another game, or one that cannot be opened for writing, is
  // refused and left untouched.
  static OpenResult open(const std::filesystem::path& file, StoreTiming timing = {});
  // No file at all; commits only settle the bookkeeping.
  static std::unique_ptr<PrefsStore> inMemory();

  // Commits what is still pending (unless the changes were abandoned).
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // A key missing, stored with another type (named once in the log), or a float that is not
  // finite, reads as the default.
  std::int32_t GetInt(std::string_view key, std::int32_t def = 0) const;
  float GetFloat(std::string_view key, float def = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view def = {}) const;
  // Writing replaces the previous value whatever its type; writing the value already held
  // is not a change.
  void SetInt(std::string_view key, std::int32_t v);
  void SetFloat(std::string_view key, float v);
  void SetString(std::string_view key, std::string_view v);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);

  // Explicit flush: commits now, waiting for a lock held elsewhere, and makes sure the disk
  // has everything committed so far.
  void Save();
  bool dirty() const { return !changed_.empty(); }
  // Once a frame: writes every change since the last commit in one transaction, waiting a
  // few milliseconds at most for a lock, and asks the worker for a sync (at most one a second, while there
  // are commits it has not synced) or a copy when one is due. Nothing changed: returns true
  // at once. On failure the changes stay pending for the next try; the first failure of a
  // run of them is logged as an error.
  bool commit();
  // Why progress is not reaching the disk now (a failed commit or sync); empty when it is.
  const std::string& writeError() const { return commitError_.empty() ? syncError_ : commitError_; }
  // For a run refused before it started: pending changes are dropped and nothing more is
  // ever written.
  void abandonChanges();
  // Waits for the worker's sync and copy in hand (tests, and the end of a run).
  void waitForDisk();
  std::uint64_t syncsDone() const { return syncs_; }
  std::uint64_t backupsDone() const { return backups_; }

  // Sorted by key, for the state dump.
  std::vector<std::pair<std::string, PrefValue>> entries() const;
  // Empty for an in-memory store.
  const std::filesystem::path& path() const { return path_; }

 private:
  // A deleted key stays as an absent slot until its deletion is committed. A value this
  // build cannot read is an absent slot in the file, left there until the key is written.
  struct Slot {
    PrefValue value;
    bool present = false;
    bool changed = false;
    bool inFile = false;
    std::uint64_t sum = 0;      // of the row in the file, when inFile
    std::uint64_t nextSum = 0;  // of the row being written
    mutable bool typeNamed = false;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
      return std::hash<std::string_view>{}(key);
    }
  };
  using Map = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;

  PrefsStore();
  const PrefValue* find(std::string_view key, PrefType type) const;
  void forgetRecent() const;
  // Creates the slot if needed and lists it as changed; the caller then stores the value.
  Slot& slotToWrite(std::string_view key);
  bool flush(int busyWaitMs);
  bool writeChanges(int busyWaitMs);
  void tendDisk();
  void collectNews();
  std::int64_t now() const;

  Map values_;
  // Reads ask for the same few keys every frame, mostly through the same constants: the
  // slots last found are remembered by where the key's characters live, and checked against
  // the key itself before use. Keys with no slot (a setting never written) are remembered
  // too, by a copy of the key. Cleared whenever a slot joins or leaves values_.
  struct Recent {
    const char* data = nullptr;
    const Map::value_type* entry = nullptr;  // null: `absent` names a key with no slot
    std::string absent;
    bool absentKnown = false;
  };
  mutable std::array<Recent, 32> recent_{};
  // Element pointers of values_ survive rehashing; each changed slot is listed once.
  std::vector<Map::value_type*> changed_;
  std::unique_ptr<KvFile> file_;
  std::unique_ptr<StoreWorker> worker_;  // after file_: it stops before the file closes
  std::filesystem::path path_;
  KvDigest digest_;
  StoreTiming timing_;
  int failedCommits_ = 0;
  bool abandoned_ = false;
  std::string commitError_;
  std::string syncError_;
  bool unsynced_ = false;
  std::int64_t lastSyncAsked_ = 0;
  bool syncAskedOnce_ = false;
  bool backupAskedOnce_ = false;
  bool changedSinceBackup_ = false;
  std::int64_t lastBackupAsked_ = 0;
  std::uint64_t syncs_ = 0;
  std::uint64_t backups_ = 0;
};

}  // namespace engine
