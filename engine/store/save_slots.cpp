// Slot files: naming, the one-time copy of the single store, deletion and a summary read.
#include "engine/store/save_slots.h"

#include <system_error>

#include "engine/store/backups.h"
#include "engine/store/data_dir.h"
#include "engine/store/prefs_store.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

fs::path withSuffix(const fs::path& file, const char* suffix) { return fs::path(file.string() + suffix); }

constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

}  // namespace

bool validSlot(int slot) { return slot >= 1 && slot <= kSlotCount; }

fs::path slotFile(const fs::path& dataDir, int slot) { return dataDir / ("slot" + std::to_string(slot) + ".db"); }

bool migrateSingleStore(const fs::path& dataDir, std::string* error) {
  const fs::path single = dataDir / kProgressFileName;
  const fs::path first = slotFile(dataDir, 1);
  std::error_code ec;
  if (fs::exists(first, ec) || !fs::exists(single, ec)) return false;
  // The log goes first, so a copy cut short leaves no slot 1 that lacks the latest changes.
  const fs::path log = withSuffix(single, "-wal");
  if (fs::exists(log, ec)) fs::copy_file(log, withSuffix(first, "-wal"), fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::copy_file(single, first, fs::copy_options::none, ec);
  if (ec) {
    if (error) *error = "could not copy " + single.string() + " to " + first.string() + ": " + ec.message();
    fs::remove(withSuffix(first, "-wal"), ec);
    return false;
  }
  return true;
}

bool deleteSlot(const fs::path& dataDir, int slot) {
  if (!validSlot(slot)) return false;
  const fs::path file = slotFile(dataDir, slot);
  std::error_code ec;
  const bool had = fs::remove(file, ec);
  for (const char* s : kSideFiles) fs::remove(withSuffix(file, s), ec);
  for (const fs::path& b : backupFiles(file, 16)) fs::remove(b, ec);
  return had;
}

std::optional<SlotSummary> readSlot(const fs::path& dataDir, int slot) {
  std::error_code ec;
  const fs::path file = slotFile(dataDir, slot);
  if (!validSlot(slot) || !fs::exists(file, ec)) return std::nullopt;
  auto opened = PrefsStore::open(file);
  if (!opened.store) return std::nullopt;
  SlotSummary s;
  s.level = opened.store->GetInt("level") + 1;
  s.coins = opened.store->GetInt("Coins");
  s.lastPlayed = opened.store->GetString(kLastPlayedKey);
  return s;
}

}  // namespace engine
