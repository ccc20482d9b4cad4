// The saved progress: typed values read from memory, changes committed to disk once a frame.
#include "engine/store/prefs_store.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/store/kv_file.h"

namespace engine {
namespace {

// Explicit flushes are rare (a settings toggle, quitting), so they may wait for a lock.
constexpr int kSaveBusyWaitMs = 1000;

bool sameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

PrefsStore::PrefsStore() = default;

PrefsStore::~PrefsStore() {
  if (dirty()) flush(kSaveBusyWaitMs);
}

PrefsStore::OpenResult PrefsStore::open(const std::filesystem::path& file) {
  KvFile::OpenResult opened = KvFile::open(file);
  OpenResult result;
  result.message = std::move(opened.message);
  if (!opened.file) return result;
  result.store.reset(new PrefsStore);
  PrefsStore& s = *result.store;
  s.file_ = std::move(opened.file);
  s.path_ = file;
  s.values_.reserve(opened.rows.size());
  for (KvRow& row : opened.rows)
    s.values_.emplace(std::move(row.key), Slot{std::move(row.value), true, false});
  return result;
}

std::unique_ptr<PrefsStore> PrefsStore::inMemory() { return std::unique_ptr<PrefsStore>(new PrefsStore); }

const PrefValue* PrefsStore::find(std::string_view key, PrefType type) const {
  const auto it = values_.find(key);
  if (it == values_.end() || !it->second.present || it->second.value.type != type) return nullptr;
  return &it->second.value;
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

bool PrefsStore::HasKey(std::string_view key) const {
  const auto it = values_.find(key);
  return it != values_.end() && it->second.present;
}

PrefsStore::Slot& PrefsStore::slotToWrite(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) it = values_.emplace(std::string(key), Slot{}).first;
  Slot& slot = it->second;
  if (!slot.changed) {
    slot.changed = true;
    changed_.push_back(&*it);
  }
  slot.present = true;
  slot.value.i = 0;
  slot.value.f = 0;
  slot.value.s.clear();
  return slot;
}

void PrefsStore::SetInt(std::string_view key, std::int32_t v) {
  const PrefValue* old = find(key, PrefType::Int);
  if (old && old->i == v) return;
  Slot& slot = slotToWrite(key);
  slot.value.type = PrefType::Int;
  slot.value.i = v;
}

void PrefsStore::SetFloat(std::string_view key, float v) {
  // Compared by bits, so NaN over NaN is no change and -0 over 0 is one.
  const PrefValue* old = find(key, PrefType::Float);
  if (old && sameFloat(old->f, v)) return;
  Slot& slot = slotToWrite(key);
  slot.value.type = PrefType::Float;
  slot.value.f = v;
}

void PrefsStore::SetString(std::string_view key, std::string_view v) {
  const PrefValue* old = find(key, PrefType::Text);
  if (old && old->s == v) return;
  Slot& slot = slotToWrite(key);
  slot.value.type = PrefType::Text;
  slot.value.s.assign(v);
}

void PrefsStore::DeleteKey(std::string_view key) {
  if (!HasKey(key)) return;
  Slot& slot = slotToWrite(key);
  slot.present = false;
  slot.value.type = PrefType::Int;
}

bool PrefsStore::commit() { return flush(0); }

void PrefsStore::Save() {
  if (!flush(kSaveBusyWaitMs) || !file_) return;
  if (!file_->checkpoint())
    Log::Warning("saved progress at " + path_.string() + " committed but not yet synced: " +
                 file_->error());
}

bool PrefsStore::flush(int busyWaitMs) {
  if (changed_.empty()) return true;
  if (file_ && !writeChanges(busyWaitMs)) {
    if (failedCommits_++ == 0)
      Log::Error("could not save progress to " + path_.string() + ": " + file_->error() +
                 " (the changes are kept and retried)");
    return false;
  }
  if (failedCommits_ > 0) {
    Log::Info("saved progress written again after " + std::to_string(failedCommits_) +
              " failed attempt(s)");
    failedCommits_ = 0;
  }
  for (Map::value_type* entry : changed_) {
    entry->second.changed = false;
    if (!entry->second.present) values_.erase(values_.find(entry->first));
  }
  changed_.clear();
  return true;
}

bool PrefsStore::writeChanges(int busyWaitMs) {
  if (!file_->begin(busyWaitMs)) return false;
  for (const Map::value_type* entry : changed_) {
    const bool ok = entry->second.present ? file_->put(entry->first, entry->second.value)
                                          : file_->erase(entry->first);
    if (!ok) {
      file_->rollback();
      return false;
    }
  }
  return file_->commit();
}

std::vector<std::pair<std::string, PrefValue>> PrefsStore::entries() const {
  std::vector<std::pair<std::string, PrefValue>> out;
  out.reserve(values_.size());
  for (const auto& [key, slot] : values_)
    if (slot.present) out.emplace_back(key, slot.value);
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

}  // namespace engine
