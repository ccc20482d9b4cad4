// Save slots: three stores side by side in the data folder, "slot1.db" to "slot3.db", each a
// whole game, and "slots.txt" naming the one picked last. The single store of earlier
// versions ("progress.db") becomes slot 1 the first time slots are used, by copying it; the
// old file itself is left as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class PrefsStore;

inline constexpr int kSlotCount = 3;

std::filesystem::path slotFile(const std::filesystem::path& dataDir, int slot);
bool validSlot(int slot);

inline constexpr const char* kSlotChoiceFileName = "slots.txt";

// Copies the single store (with its write-ahead log) to slot 1 when slots were never used in
// this folder (no "slots.txt", no slot 1) and the single store exists; true when it copied.
bool migrateSingleStore(const std::filesystem::path& dataDir, std::string* error = nullptr);

// The slot picked last; 1 when none was, or the file says nothing sensible.
int lastPickedSlot(const std::filesystem::path& dataDir);
// Remembers the pick (written aside and renamed, so a cut leaves the old choice or the new).
bool rememberSlot(const std::filesystem::path& dataDir, int slot, std::string* error = nullptr);

// The slot a run plays: `asked` (the command line) or the last pick, after the one-time
// copy of the single store; the choice is remembered. Problems on the way are in `error`,
// which never stops the run.
int startSlots(const std::filesystem::path& dataDir, std::optional<int> asked, std::string* error = nullptr);

// Removes the slot's file and its side files (-wal, -shm, -journal, backups); the other
// slots and the single store stay. False when there was nothing to remove, or when another
// game holds the slot (`error` says so).
bool deleteSlot(const std::filesystem::path& dataDir, int slot, std::string* error = nullptr);

// What a slot screen shows of a slot: the whole numbers under the keys asked for, and the
// last time it was played (text the app wrote). `used`: the slot has a file; `problem`: it
// has one that cannot be read now (another game plays it, or it was refused).
struct SlotSummary {
  bool used = false;
  std::string problem;
  std::vector<std::int32_t> ints;
  std::string lastPlayed;
};
SlotSummary readSlot(const std::filesystem::path& dataDir, int slot, const std::vector<std::string>& intKeys);
// The same from a store open in this game.
SlotSummary summarize(const PrefsStore& store, const std::vector<std::string>& intKeys);

// The saved key holding when a slot was last played.
inline constexpr const char* kLastPlayedKey = "SlotLastPlayed";

}  // namespace engine
