// Save slots: three stores side by side in the data folder, "slot1.db" to "slot3.db", each a
// whole game. The single store of earlier versions ("progress.db") becomes slot 1 the first
// time slots are used, by copying it; the old file itself is left as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

inline constexpr int kSlotCount = 3;

std::filesystem::path slotFile(const std::filesystem::path& dataDir, int slot);
bool validSlot(int slot);

// Copies the single store (with its write-ahead log) to slot 1 when slot 1 has no file yet
// and the single store exists; true when it copied. A second call copies nothing.
bool migrateSingleStore(const std::filesystem::path& dataDir, std::string* error = nullptr);

// Removes the slot's file and its side files (-wal, -shm, -journal, backups); the other
// slots and the single store stay. False when there was nothing to remove.
bool deleteSlot(const std::filesystem::path& dataDir, int slot);

// What a slot screen shows of a slot: its level (as the HUD counts it, from 1), coins and
// the last time it was played (text the app wrote); none for an unused slot.
struct SlotSummary {
  int level = 1;
  int coins = 0;
  std::string lastPlayed;
};
std::optional<SlotSummary> readSlot(const std::filesystem::path& dataDir, int slot);

// The saved key holding when a slot was last played.
inline constexpr const char* kLastPlayedKey = "SlotLastPlayed";

}  // namespace engine
