// The state dump of --dump: the current scene, every saved key with its type, the HUD's task
// and warning lines, the action buttons on show and the live objects counted by tag, as one
// JSON document; written when the run ends, together with the --list-objects listing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/session.h"
#include "engine/core/runtime.h"
#include "engine/store/prefs_store.h"

namespace app {

// A small JSON writer, two-space indented: commas, nesting and string escaping taken care
// of. Text that is not valid UTF-8 has each bad byte replaced by U+FFFD.
class JsonWriter {
 public:
  JsonWriter& beginObject() { return open('{'); }
  JsonWriter& endObject() { return close('}'); }
  JsonWriter& beginArray() { return open('['); }
  JsonWriter& endArray() { return close(']'); }
  JsonWriter& key(std::string_view k);
  JsonWriter& value(std::string_view s);
  JsonWriter& value(const char* s) { return value(std::string_view(s)); }
  JsonWriter& value(std::int64_t n);
  JsonWriter& value(int n) { return value(static_cast<std::int64_t>(n)); }
  JsonWriter& value(double d);  // not finite: null
  JsonWriter& value(float f);   // the shortest digits that read back as the same float
  JsonWriter& value(bool b);
  JsonWriter& null();
  const std::string& str() const { return out_; }

 private:
  JsonWriter& open(char c);
  JsonWriter& close(char c);
  void element();
  void newline();

  std::string out_;
  std::vector<bool> hasItems_;  // one per open object or array
  bool afterKey_ = false;
};

// `text` as a JSON string literal, quotes included.
std::string jsonQuoted(std::string_view text);

// The dump of the runtime's current state and the store's keys.
std::string stateDump(const engine::Runtime& rt, const engine::PrefsStore& store);
// False with `error` set when the file cannot be written.
bool writeStateDump(const std::filesystem::path& file, const std::string& json, std::string& error);

// --dump and --list-objects: written and printed when the session shuts down, whatever
// ended the run. With --list-objects and nothing else to bound the run (no script, no
// --seconds), the run is one frame long.
class EndOfRunReport {
 public:
  explicit EndOfRunReport(Session& session);
  // 1 when the dump could not be written, else 0.
  int exitCode() const { return *failed_ ? 1 : 0; }

 private:
  std::shared_ptr<bool> failed_ = std::make_shared<bool>(false);
};

}  // namespace app
