// The static facade game code calls for saved progress, bound to the installed store.
#include "engine/store/prefs.h"

#include "engine/core/log.h"

namespace engine {
namespace {

// Game code's reads and writes are forwarded to the one PrefsStore held in g_store, which stays
// the caller's property. The calls fetch it through store(), which logs the first use without a
// store and stays quiet after that, so the callers only have to test for null. A store must be
// installed before the first read, or that read gives the default even if the key was saved.
PrefsStore* g_store = nullptr;
bool g_reportedMissing = false;

PrefsStore* store() {
  if (!g_store && !g_reportedMissing) {
    g_reportedMissing = true;
    Log::Error("saved progress used with no store installed; reads give defaults, writes are lost");
  }
  return g_store;
}

}  // namespace

void Prefs::install(PrefsStore* s) {
  g_store = s;
  // Rearms the report: after install(nullptr), the next use logs one error again.
  g_reportedMissing = false;
}

// Bypasses store(), so asking whether a store is there logs nothing.
PrefsStore* Prefs::installed() { return g_store; }

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t def) {
  PrefsStore* s = store();
  return s ? s->GetInt(key, def) : def;
}

float Prefs::GetFloat(std::string_view key, float def) {
  PrefsStore* s = store();
  return s ? s->GetFloat(key, def) : def;
}

std::string Prefs::GetString(std::string_view key, std::string_view def) {
  PrefsStore* s = store();
  return s ? s->GetString(key, def) : std::string(def);
}

void Prefs::SetInt(std::string_view key, std::int32_t v) {
  if (PrefsStore* s = store()) s->SetInt(key, v);
}

void Prefs::SetFloat(std::string_view key, float v) {
  if (PrefsStore* s = store()) s->SetFloat(key, v);
}

void Prefs::SetString(std::string_view key, std::string_view v) {
  if (PrefsStore* s = store()) s->SetString(key, v);
}

bool Prefs::HasKey(std::string_view key) {
  PrefsStore* s = store();
  return s && s->HasKey(key);
}

void Prefs::DeleteKey(std::string_view key) {
  if (PrefsStore* s = store()) s->DeleteKey(key);
}

void Prefs::Save() {
  if (PrefsStore* s = store()) s->Save();
}

}  // namespace engine
