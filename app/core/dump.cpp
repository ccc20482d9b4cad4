// The state dump and its JSON writer.
#include "app/core/dump.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>

#include "app/core/list_objects.h"
#include "app/core/store_committer.h"
#include "engine/ui/layout.h"
#include "game/core/station/game_play_handler.h"
#include "game/core/station/player_raycast_manager.h"

namespace app {

// ---------------------------------------------------------------------------------------
// [SECTION] JSON

namespace {

// Length of the valid UTF-8 sequence at `s[i]`, or 0 when the bytes there are not one.
size_t utf8Length(std::string_view s, size_t i) {
  // Read as unsigned: where char is signed, bytes from 0x80 up would be negative and miss every
  // range below.
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  // 0xC0 and 0xC1 are left out because they could only start overlong forms. Continuation bytes,
  // 0x80 to 0xBF, cannot start a sequence and also end in the 0 below.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;  // no overlong forms
    if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  // The length test must come first, as it keeps the reads after it inside `s`. A three-byte
  // sequence cut off after two bytes gives 0 here.
  if (i + n > s.size() || b(i + 1) < lo || b(i + 1) > hi) return 0;
  for (size_t k = 2; k < n; ++k)
    if ((b(i + k) & 0xC0) != 0x80) return 0;
  return n;
}

}  // namespace

std::string jsonQuoted(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      if (size_t n = utf8Length(text, i)) {
        out.append(text.substr(i, n));
        i += n;
      } else {
        // Only one byte is skipped, so good text right after a bad one survives: the bytes E2 82
        // followed by 'A' give two replacement marks and then the A.
        out += "\\ufffd";
        ++i;
      }
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20) {
          char b[8];
          std::snprintf(b, sizeof b, "\\u%04x", c);
          out += b;
        } else {
          out += static_cast<char>(c);
        }
    }
    ++i;
  }
  out += '"';
  return out;
}

void JsonWriter::newline() {
  out_ += '\n';
  out_.append(hasItems_.size() * 2, ' ');
}

// Runs before whatever is written next and puts in the comma and line break it needs. A value
// right after its key gets neither, as the key has already had them; the outermost value needs
// none.
void JsonWriter::element() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (hasItems_.empty()) return;
  if (hasItems_.back()) out_ += ',';
  hasItems_.back() = true;
  newline();
}

// The separator belongs to the enclosing level, so it is written before the new level is pushed.
JsonWriter& JsonWriter::open(char c) {
  element();
  out_ += c;
  hasItems_.push_back(false);
  return *this;
}

// Needs an open level, as back() on an empty vector is undefined. The level is popped before the
// line break so that the bracket lines up with the line that opened it; an empty object or array
// closes on the same line.
JsonWriter& JsonWriter::close(char c) {
  const bool items = hasItems_.back();
  hasItems_.pop_back();
  if (items) newline();
  out_ += c;
  return *this;
}

// Must be followed by exactly one value, object or array, which uses up afterKey_.
JsonWriter& JsonWriter::key(std::string_view k) {
  element();
  out_ += jsonQuoted(k);
  out_ += ": ";
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::value(std::string_view s) {
  element();
  out_ += jsonQuoted(s);
  return *this;
}

JsonWriter& JsonWriter::value(std::int64_t n) {
  element();
  out_ += std::to_string(n);
  return *this;
}

JsonWriter& JsonWriter::value(double d) {
  // Returns before element(), because null() calls it itself; a second call would add a stray
  // separator.
  if (!std::isfinite(d)) return null();
  element();
  char b[32];
  auto r = std::to_chars(b, b + sizeof b, d);
  out_.append(b, r.ptr);
  return *this;
}

// Separate from the double version because widening first would show the extra digits: 0.1f is
// written as 0.1 here, not as 0.10000000149011612.
JsonWriter& JsonWriter::value(float f) {
  if (!std::isfinite(f)) return null();
  element();
  char b[32];
  auto r = std::to_chars(b, b + sizeof b, f);
  out_.append(b, r.ptr);
  return *this;
}

JsonWriter& JsonWriter::value(bool v) {
  element();
  out_ += v ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::null() {
  element();
  out_ += "null";
  return *this;
}

// ---------------------------------------------------------------------------------------
// [SECTION] The dump

namespace {

void textOrNull(JsonWriter& w, const engine::Handle<engine::ui::Text>& t) {
  if (const engine::ui::Text* text = t.get())
    w.value(text->text);
  else
    w.null();
}

}  // namespace

std::string stateDump(const engine::Runtime& rt, const engine::PrefsStore& store) {
  JsonWriter w;
  w.beginObject();
  w.key("scene").value(rt.activeSceneName());

  w.key("prefs").beginObject();
  for (const auto& [key, v] : store.entries()) {
    w.key(key).beginObject();
    switch (v.type) {
      case engine::PrefType::Int: w.key("type").value("int").key("value").value(v.i); break;
      case engine::PrefType::Float: w.key("type").value("float").key("value").value(v.f); break;
      case engine::PrefType::Text: w.key("type").value("text").key("value").value(v.s); break;
    }
    w.endObject();
  }
  w.endObject();

  // Raw texts, colour tags included; null where the scene has no such line.
  const GamePlayHandler* game = GamePlayHandler::instance.get();
  w.key("taskText");
  // Two cases give null: no handler instance at all, and a handler whose text handle is empty,
  // which textOrNull sees to.
  if (game) textOrNull(w, game->TaskText); else w.null();
  w.key("warningText");
  if (game) textOrNull(w, game->WarningText); else w.null();

  // The not-saved warning over the screen, null while progress reaches the disk.
  w.key("saveProblem");
  // If several active objects have the warning's name, the last one in the runtime's list counts;
  // one without a Text sets this back to null.
  const engine::ui::Text* problem = nullptr;
  for (engine::GameObject* go : rt.objects())
    if (go->activeInHierarchy() && go->name() == StoreCommitter::kWarningName)
      problem = go->GetComponent<engine::ui::Text>();
  if (problem) w.value(problem->text); else w.null();

  // Without a raycast manager the array is still written, only empty.
  w.key("visibleActionButtons").beginArray();
  if (const PlayerRaycastManager* aim = PlayerRaycastManager::instance.get())
    for (engine::GameObject* b : aim->actionButtons())
      if (engine::ui::IsVisible(*b)) w.value(b->name());
  w.endArray();

  // Objects in play: alive and active in the hierarchy (templates kept switched off do not
  // count as cars on the road).
  std::map<std::string, int> byTag;
  for (engine::GameObject* go : rt.objects())
    if (go->activeInHierarchy()) ++byTag[go->tag()];
  w.key("objectsByTag").beginObject();
  // Tags come out in sorted order. A tag whose objects are all switched off is missing rather than
  // listed as 0.
  for (const auto& [tag, n] : byTag) w.key(tag).value(n);
  w.endObject();

  w.endObject();
  return w.str() + "\n";
}

bool writeStateDump(const std::filesystem::path& file, const std::string& json, std::string& error) {
  // Binary mode keeps line ends as they are on every platform; an existing file is replaced.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out << json;
  // Closing flushes what is still buffered, so a full disk shows up in the check below instead of
  // being lost in the destructor.
  if (out) out.close();
  if (!out) {
    error = "cannot write '" + file.string() + "'";
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------
// [SECTION] End of the run

namespace {

// Ends a run after its first frame, once every Start has run.
class QuitAfterFirstFrame : public engine::System {
 public:
  explicit QuitAfterFirstFrame(engine::Runtime& rt) : rt_(rt) {}
  void endFrame() override { rt_.requestQuit(); }

 private:
  engine::Runtime& rt_;
};

}  // namespace

EndOfRunReport::EndOfRunReport(Session& session) {
  const Options& opt = session.options();
  if (!opt.dump && !opt.listObjects) return;
  if (opt.listObjects && !opt.script && !opt.seconds) session.runtime().service<QuitAfterFirstFrame>();
  // The callback holds its own share of the flag and not `this`, so it does not depend on the
  // report's lifetime. Until it has run, exitCode() gives 0.
  session.atShutdown([failed = failed_](Session& s) {
    const Options& o = s.options();
    if (o.listObjects) {
      std::fputs(listObjects(s.runtime()).c_str(), stdout);
      std::fflush(stdout);
    }
    if (o.dump) {
      std::string error;
      if (!writeStateDump(*o.dump, stateDump(s.runtime(), s.store()), error)) {
        std::fprintf(stderr, "gas-station: --dump: %s\n", error.c_str());
        *failed = true;
      }
    }
  });
}

}  // namespace app
