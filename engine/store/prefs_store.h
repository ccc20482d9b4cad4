// The saved progress: typed values read from memory, changes committed to disk once a frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/store/pref_value.h"

namespace engine {

class KvFile;

class PrefsStore {
 public:
  struct OpenResult {
    std::unique_ptr<PrefsStore> store;  // null when refused
    std::string message;                // empty when all was well, else what happened
  };
  // Opens or creates the file, creating its folders. A damaged file is moved aside (with its
  // -wal, -shm and -journal) to "<name>.damaged-<n>" and a fresh store starts; a file of a
  // newer schema, or one that cannot be opened for writing, is refused and left untouched.
  static OpenResult open(const std::filesystem::path& file);
  // No file at all; commits only settle the bookkeeping.
  static std::unique_ptr<PrefsStore> inMemory();

  // Commits what is still pending.
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // A key missing, or stored with another type, reads as the default.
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
  // Writes every change since the last commit in one transaction, without waiting for locks.
  // Nothing changed: returns true at once. On failure the changes stay pending for the next
  // try; the first failure of a run of them is logged as an error.
  bool commit();

  // Sorted by key, for the state dump.
  std::vector<std::pair<std::string, PrefValue>> entries() const;
  // Empty for an in-memory store.
  const std::filesystem::path& path() const { return path_; }

 private:
  // A deleted key stays as an absent slot until its deletion is committed.
  struct Slot {
    PrefValue value;
    bool present = false;
    bool changed = false;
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
  // Creates the slot if needed and lists it as changed; the caller then stores the value.
  Slot& slotToWrite(std::string_view key);
  bool flush(int busyWaitMs);
  bool writeChanges(int busyWaitMs);

  Map values_;
  // Element pointers of values_ survive rehashing; each changed slot is listed once.
  std::vector<Map::value_type*> changed_;
  std::unique_ptr<KvFile> file_;
  std::filesystem::path path_;
  int failedCommits_ = 0;
};

}  // namespace engine
