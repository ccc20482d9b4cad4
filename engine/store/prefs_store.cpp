// The saved progress: typed values read from memory, changes committed to disk once a frame.
#include "engine/store/prefs_store.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/printable.h"
#include "engine/store/stored_cell.h"
#include "engine/store/store_worker.h"

namespace engine {
namespace {

// Explicit flushes are rare (a settings toggle, quitting), so they may wait for a lock.
constexpr int kSaveBusyWaitMs = 1000;
// A frame's commit may meet the worker's connection in the middle of a step on the shared
// log index; a few milliseconds settle that, where failing would flash a false alarm.
constexpr int kFrameBusyWaitMs = 5;

bool sameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The article is part of the text, so find can log "holds an int where a float is read".
const char* typeName(PrefType t) {
  switch (t) {
    case PrefType::Int: return "an int";
    case PrefType::Float: return "a float";
    case PrefType::Text: return "a text";
  }
  return "?";
}

}  // namespace

PrefsStore::PrefsStore() = default;

PrefsStore::~PrefsStore() {
  // A failed last flush is only logged. The members go after this body, so file_ is still open for
  // the write.
  if (dirty() && !abandoned_) flush(kSaveBusyWaitMs);
}

// KvFile reads all rows at once; from then on reads are served from values_, and the file is only
// written. A refused file leaves store null, with the reason in message.
PrefsStore::OpenResult PrefsStore::open(const std::filesystem::path& file, StoreTiming timing) {
  KvFile::OpenResult opened = KvFile::open(file);
  OpenResult result;
  result.message = std::move(opened.message);
  if (!opened.file) return result;
  result.store.reset(new PrefsStore);
  PrefsStore& s = *result.store;
  s.file_ = std::move(opened.file);
  s.path_ = file;
  s.digest_ = opened.digest;
  s.timing_ = std::move(timing);
  s.values_.reserve(opened.rows.size());
  for (KvRow& row : opened.rows) {
    Slot slot;
    // An unreadable row still gets a slot, absent but inFile with its sum. Reads then give the
    // default, and a later write can take the old row's sum out of the digest.
    slot.present = row.unreadable.empty();
    slot.value = std::move(row.value);
    slot.inFile = true;
    slot.sum = row.sum;
    s.values_.emplace(std::move(row.key), std::move(slot));
  }
  s.worker_ = std::make_unique<StoreWorker>(file, KvFile::kBackupsKept);
  return result;
}

// With file_ and worker_ null, flush skips writing and only settles the slots, and commit asks for
// no sync or copy.
std::unique_ptr<PrefsStore> PrefsStore::inMemory() { return std::unique_ptr<PrefsStore>(new PrefsStore); }

// Needed before a remembered entry can dangle or a remembered absence turns false. It is const
// because find, a const read, fills the same mutable cache.
void PrefsStore::forgetRecent() const {
  for (Recent& r : recent_) {
    r.data = nullptr;
    r.entry = nullptr;
    r.absentKnown = false;
  }
}

const PrefValue* PrefsStore::find(std::string_view key, PrefType type) const {
  // The place comes from the address of the characters: keys at 0x1000 and 0x1008 take places 0
  // and 1, while 0x1100 shares place 0 with the first, and the later lookup replaces the earlier
  // one.
  Recent& recent = recent_[(reinterpret_cast<std::uintptr_t>(key.data()) >> 3) % recent_.size()];
  const Map::value_type* entry = recent.entry;
  if (!entry && recent.absentKnown && recent.data == key.data() && recent.absent == key) return nullptr;
  // The address alone proves nothing, since a reused buffer may now hold another key, so the text
  // is compared too. A hit saves hashing the key.
  if (!entry || recent.data != key.data() || entry->first != key) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
      recent.data = key.data();
      recent.entry = nullptr;
      recent.absent.assign(key);
      recent.absentKnown = true;
      return nullptr;
    }
    entry = &*it;
    recent.data = key.data();
    recent.entry = entry;
    recent.absentKnown = false;
  }
  // A deleted or unreadable key still has a slot and can be remembered by its entry, so presence
  // is tested on each read, not only after a lookup.
  if (!entry->second.present || readsAsAbsent(entry->second.value)) return nullptr;
  const Slot& slot = entry->second;
  if (slot.value.type != type) {
    if (!slot.typeNamed) {
      slot.typeNamed = true;
      Log::Warning("saved progress: '" + printable(key) + "' holds " + typeName(slot.value.type) + " where " +
                   typeName(type) + " is read; the default is used, and the value kept, until it is written");
    }
    return nullptr;
  }
  return &slot.value;
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t def) const {
  const PrefValue* v = find(key, PrefType::Int);
  return v ? v->i : def;
}

float PrefsStore::GetFloat(std::string_view key, float def) const {
  const PrefValue* v = find(key, PrefType::Float);
  return v ? v->f : def;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view def) const {
  const PrefValue* v = find(key, PrefType::Text);
  return v ? v->s : std::string(def);
}

// The type is not considered: a key holding a text counts as there, although GetInt gives its
// default for it.
bool PrefsStore::HasKey(std::string_view key) const {
  const auto it = values_.find(key);
  return it != values_.end() && it->second.present && !readsAsAbsent(it->second.value);
}

PrefsStore::Slot& PrefsStore::slotToWrite(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), Slot{}).first;
    forgetRecent();  // a key remembered as having no slot now has one
  }
  Slot& slot = it->second;
  // The flag keeps a slot listed once, so a key set ten times between commits is written as one
  // row with its last value.
  if (!slot.changed) {
    slot.changed = true;
    changed_.push_back(&*it);
  }
  slot.present = true;
  // A new value may have a new type, so a later mismatch is worth one more warning.
  slot.typeNamed = false;
  // Clears the fields of every type, so nothing of the previous value lingers beside the new one.
  slot.value.i = 0;
  slot.value.f = 0;
  slot.value.s.clear();
  return slot;
}

void PrefsStore::SetInt(std::string_view key, std::int32_t v) {
  const auto it = values_.find(key);
  // Presence has to be tested as well: DeleteKey leaves an Int slot holding 0, and without the
  // test a SetInt of 0 before the next commit would look like no change and the key would stay
  // deleted.
  if (it != values_.end() && it->second.present && it->second.value.type == PrefType::Int &&
      it->second.value.i == v)
    return;
  Slot& slot = slotToWrite(key);
  slot.value.type = PrefType::Int;
  slot.value.i = v;
}

void PrefsStore::SetFloat(std::string_view key, float v) {
  // Compared by bits, so NaN over NaN is no change and -0 over 0 is one.
  const auto it = values_.find(key);
  if (it != values_.end() && it->second.present && it->second.value.type == PrefType::Float &&
      sameFloat(it->second.value.f, v))
    return;
  Slot& slot = slotToWrite(key);
  slot.value.type = PrefType::Float;
  slot.value.f = v;
}

void PrefsStore::SetString(std::string_view key, std::string_view v) {
  const auto it = values_.find(key);
  if (it != values_.end() && it->second.present && it->second.value.type == PrefType::Text &&
      it->second.value.s == v)
    return;
  Slot& slot = slotToWrite(key);
  slot.value.type = PrefType::Text;
  slot.value.s.assign(v);
}

void PrefsStore::DeleteKey(std::string_view key) {
  // An unreadable value is not the game's to delete: it stays until the key is written.
  const auto it = values_.find(key);
  if (it == values_.end() || !it->second.present) return;
  Slot& slot = slotToWrite(key);
  // slotToWrite has just marked the slot present. Turned absent, it reads as missing at once but
  // stays listed, so that writeChanges can erase its row.
  slot.present = false;
  slot.value.type = PrefType::Int;
}

// The values stay in memory and can still be read. Later writes are listed in changed_ again, but
// commit, Save and the destructor all test abandoned_ before flushing.
void PrefsStore::abandonChanges() {
  abandoned_ = true;
  for (Map::value_type* entry : changed_) entry->second.changed = false;
  changed_.clear();
}

std::int64_t PrefsStore::now() const {
  if (timing_.nowMs) return timing_.nowMs();
  using namespace std::chrono;
  // The steady clock does not jump when the system time is set, so the intervals in tendDisk hold.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool PrefsStore::commit() {
  if (abandoned_) return true;
  const bool ok = flush(kFrameBusyWaitMs);
  // Runs even when flush failed, because earlier commits may still be waiting for their sync.
  if (worker_) tendDisk();
  return ok;
}

void PrefsStore::collectNews() {
  StoreWorker::News news;
  if (!worker_->takeNews(news)) return;
  // An unmoved count means no sync has finished since the last look, so the sync error is left as
  // it is.
  if (news.syncs != syncs_) {
    syncs_ = news.syncs;
    if (!news.syncError.empty()) {
      if (syncError_.empty())
        Log::Error("could not sync saved progress at " + path_.string() + ": " + news.syncError + " (retried)");
      syncError_ = "not synced to the disk: " + news.syncError;
      unsynced_ = true;  // asked again once the second is up
    } else {
      syncError_.clear();
    }
  }
  if (news.backups != backups_) {
    backups_ = news.backups;
    if (!news.backupError.empty()) Log::Warning("could not copy saved progress: " + news.backupError);
  }
}

void PrefsStore::tendDisk() {
  // Comes first, so that a sync reported as failed sets unsynced_ again before the test below.
  collectNews();
  const std::int64_t t = now();
  // The first sync goes out at once. With the default 1000 ms, one asked at 5000 makes a commit at
  // 5400 wait until 6000.
  if (unsynced_ && (!syncAskedOnce_ || t - lastSyncAsked_ >= timing_.syncEveryMs)) {
    worker_->sync();
    syncAskedOnce_ = true;
    lastSyncAsked_ = t;
    // Cleared when asking, not when the sync is done: a commit made meanwhile sets it again and
    // gets a sync of its own.
    unsynced_ = false;
  }
  // A copy when the run starts, then every few minutes while there is something new.
  if (!backupAskedOnce_ || (changedSinceBackup_ && t - lastBackupAsked_ >= timing_.backupEveryMs)) {
    worker_->backup();
    backupAskedOnce_ = true;
    lastBackupAsked_ = t;
    changedSinceBackup_ = false;
  }
}

void PrefsStore::waitForDisk() {
  if (!worker_) return;
  worker_->waitIdle();
  collectNews();
}

void PrefsStore::Save() {
  if (abandoned_) return;
  // With nothing pending flush returns true, so Save still goes on to checkpoint what earlier
  // frames committed.
  if (!flush(kSaveBusyWaitMs) || !file_) return;
  if (worker_) worker_->waitIdle();
  if (!file_->checkpoint()) {
    syncError_ = "not synced to the disk: " + file_->error();
    Log::Warning("saved progress at " + path_.string() + " committed but not yet synced: " + file_->error());
  } else {
    syncError_.clear();
    unsynced_ = false;
  }
}

// Slots and changed_ are settled only after the write succeeded; a failure leaves both alone, so
// the next call retries the whole set. Three failures and a success log one error, then one line
// naming 3 failed attempts.
bool PrefsStore::flush(int busyWaitMs) {
  if (changed_.empty()) return true;
  if (file_ && !writeChanges(busyWaitMs)) {
    if (failedCommits_++ == 0)
      Log::Error("could not save progress to " + path_.string() + ": " + file_->error() +
                 " (the changes are kept and retried)");
    if (commitError_ != file_->error()) commitError_ = file_->error();
    return false;
  }
  if (failedCommits_ > 0) {
    Log::Info("saved progress written again after " + std::to_string(failedCommits_) + " failed attempt(s)");
    failedCommits_ = 0;
    commitError_.clear();
  }
  for (Map::value_type* entry : changed_) {
    Slot& slot = entry->second;
    slot.changed = false;
    slot.inFile = slot.present;
    slot.sum = slot.nextSum;
    if (!slot.present) {
      // The deletion is in the file now, so the slot can go. Erasing one element leaves the other
      // pointers in changed_ valid.
      values_.erase(values_.find(entry->first));
      forgetRecent();
    }
  }
  changed_.clear();
  if (file_) {
    unsynced_ = true;
    changedSinceBackup_ = true;
  }
  return true;
}

// One transaction holds all changed rows and the digest that matches them. The digest is updated
// by difference: a row going from sum A to sum B takes A out and puts B in, without reading the
// other rows.
bool PrefsStore::writeChanges(int busyWaitMs) {
  if (!file_->begin(busyWaitMs)) return false;
  // Worked on as a copy, so after a rollback digest_ still describes what the file holds.
  KvDigest next = digest_;
  for (Map::value_type* entry : changed_) {
    Slot& slot = entry->second;
    if (slot.inFile) next.remove(slot.sum);
    bool ok = true;
    if (slot.present) {
      // Kept apart from sum until the commit succeeds, since a retry must again remove the sum of
      // the row still in the file.
      slot.nextSum = cellSum(entry->first, cellOf(slot.value));
      next.add(slot.nextSum);
      ok = file_->put(entry->first, slot.value, slot.nextSum);
    } else if (slot.inFile) {
      ok = file_->erase(entry->first);
    }
    if (!ok) {
      file_->rollback();
      return false;
    }
  }
  if (!file_->putDigest(next) || !file_->commit()) {
    file_->rollback();
    return false;
  }
  digest_ = next;
  return true;
}

std::vector<std::pair<std::string, PrefValue>> PrefsStore::entries() const {
  std::vector<std::pair<std::string, PrefValue>> out;
  out.reserve(values_.size());
  // Only presence is tested, so a value that HasKey and the getters treat as absent is still
  // listed.
  for (const auto& [key, slot] : values_)
    if (slot.present) out.emplace_back(key, slot.value);
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

}  // namespace engine
