// Slot files: naming, the one-time copy of the single store, deletion and a summary read.
#include "engine/store/save_slots.h"

#include <fstream>
#include <system_error>

#include "engine/store/backups.h"
#include "engine/store/data_dir.h"
#include "engine/store/prefs_store.h"
#include "engine/store/store_lock.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Maps slot numbers to files in the data folder and handles the steps around a slot's life:
// adopting the single store, choosing, remembering, deleting and summarizing. A run begins with
// startSlots, which copies the old store before it records the choice, because the choice file's
// existence stops the copy. Failures come back as return values and optional error texts. Reading
// a slot opens its store in full, so a slot already open has to be summarized from that store
// instead.
fs::path withSuffix(const fs::path& file, const char* suffix) { return fs::path(file.string() + suffix); }

constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

}  // namespace

bool validSlot(int slot) { return slot >= 1 && slot <= kSlotCount; }

// Does not check the number: 7 would give "slot7.db", so validSlot is the caller's part.
fs::path slotFile(const fs::path& dataDir, int slot) { return dataDir / ("slot" + std::to_string(slot) + ".db"); }

bool migrateSingleStore(const fs::path& dataDir, std::string* error) {
  const fs::path single = dataDir / kProgressFileName;
  const fs::path first = slotFile(dataDir, 1);
  std::error_code ec;
  if (fs::exists(dataDir / kSlotChoiceFileName, ec) || fs::exists(first, ec) || !fs::exists(single, ec)) return false;
  // The log goes first, so a copy cut short leaves no slot 1 that lacks the latest changes.
  const fs::path log = withSuffix(single, "-wal");
  // Overwriting lets a cut copy be repeated: a lone "-wal" does not count as slot 1, so the next
  // start comes here again and replaces it.
  if (fs::exists(log, ec)) fs::copy_file(log, withSuffix(first, "-wal"), fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::copy_file(single, first, fs::copy_options::none, ec);
  if (ec) {
    if (error) *error = "could not copy " + single.string() + " to " + first.string() + ": " + ec.message();
    // Without its main file the copied log is of no use, so it goes too.
    fs::remove(withSuffix(first, "-wal"), ec);
    return false;
  }
  return true;
}

bool deleteSlot(const fs::path& dataDir, int slot, std::string* error) {
  if (!validSlot(slot)) return false;
  const fs::path file = slotFile(dataDir, slot);
  std::error_code ec;
  if (!fs::exists(file, ec)) return false;
  // Held while the files go, so a slot another game is playing is left alone.
  std::string lockError;
  // Held in a local until return, so it covers the removal of the side files and backups as well.
  auto lock = StoreLock::acquire(withSuffix(file, ".lock"), lockError);
  if (!lock) {
    if (error) *error = lockError;
    return false;
  }
  const bool had = fs::remove(file, ec);
  for (const char* s : kSideFiles) fs::remove(withSuffix(file, s), ec);
  for (const fs::path& b : backupFiles(file, 16)) fs::remove(b, ec);
  if (!had && error) *error = "could not remove " + file.string() + ": " + ec.message();
  return had;
}

int lastPickedSlot(const fs::path& dataDir) {
  std::ifstream in(dataDir / kSlotChoiceFileName);
  int slot = 0;
  // "2" gives 2; "7", text that is no number, or a missing file gives 1.
  if (in >> slot && validSlot(slot)) return slot;
  return 1;
}

bool rememberSlot(const fs::path& dataDir, int slot, std::string* error) {
  if (!validSlot(slot)) return false;
  const fs::path file = dataDir / kSlotChoiceFileName;
  // In the same folder as the target, so the rename can replace the old choice in one step.
  const fs::path aside = withSuffix(file, ".new");
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  {
    std::ofstream out(aside, std::ios::trunc);
    out << slot << "\n";
    // Flushing brings out a failed open or write here, including one caused by a folder that could
    // not be created, before the old choice is replaced.
    if (!out.flush()) {
      if (error) *error = "could not write " + aside.string();
      return false;
    }
  }
  fs::rename(aside, file, ec);
  if (ec) {
    if (error) *error = "could not write " + file.string() + ": " + ec.message();
    fs::remove(aside, ec);
    return false;
  }
  return true;
}

int startSlots(const fs::path& dataDir, std::optional<int> asked, std::string* error) {
  migrateSingleStore(dataDir, error);
  // An asked slot out of range, such as 5, is passed over for the last pick.
  const int slot = asked && validSlot(*asked) ? *asked : lastPickedSlot(dataDir);
  std::string writeError;
  // An error from the copy is kept, as the earlier problem; this one is reported only if there was
  // none.
  if (!rememberSlot(dataDir, slot, &writeError) && error && error->empty()) *error = writeError;
  return slot;
}

SlotSummary summarize(const PrefsStore& store, const std::vector<std::string>& intKeys) {
  SlotSummary s;
  s.used = true;
  // One number per key in the order asked, 0 for a key not there, so positions match intKeys.
  for (const std::string& k : intKeys) s.ints.push_back(store.GetInt(k));
  s.lastPlayed = store.GetString(kLastPlayedKey);
  return s;
}

SlotSummary readSlot(const fs::path& dataDir, int slot, const std::vector<std::string>& intKeys) {
  std::error_code ec;
  const fs::path file = slotFile(dataDir, slot);
  // Opening would create a missing file, so an unused slot is answered before that.
  if (!validSlot(slot) || !fs::exists(file, ec)) return {};
  auto opened = PrefsStore::open(file);
  if (!opened.store) {
    SlotSummary s;
    s.used = true;
    s.problem = opened.message;
    return s;
  }
  return summarize(*opened.store, intKeys);
}

}  // namespace engine
