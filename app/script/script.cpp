// Script parsing: whitespace-separated words, '#' starts a comment, numbers must be whole
// tokens.
#include "app/script/script.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/printable.h"

namespace app {
namespace {

// Turns script text into commands in file order, or into an error for the first bad line. Each
// line is cut into words, and the first word picks a branch that checks the word count before it
// converts or stores an argument. A line with no words gives no command but still counts in the
// line numbers. Names of objects, keys and scenes are stored as written, without a check that they
// exist.
std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : line) {
    // A '#' ends the line even inside a word: "door#2" is read as "door", so no argument can
    // contain one.
    if (c == '#') break;
    if (c == ' ' || c == '\t' || c == '\r') {
      // A moved-from string has unspecified contents, so clear() is what makes the next word start
      // empty.
      if (!cur.empty()) out.push_back(std::move(cur)), cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(std::move(cur));
  return out;
}

bool number(const std::string& s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars stops at the first character it cannot use, so "12abc" would pass as 12 without the
  // end check. It also accepts "inf" and "nan", which isfinite turns away.
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// A duration from 0 up to a year: longer waits are typos, and would overflow the clock.
bool seconds(const std::string& s, double& out) {
  return number(s, out) && out >= 0 && out <= kScriptMaxSeconds;
}

// A coordinate a float can hold; whether it lies in the scene is checked against the scene.
bool coordinate(const std::string& s, float& out) {
  double d = 0;
  // The range is checked before the cast, because converting a double beyond float's range is
  // undefined.
  if (!number(s, d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

std::string quoted(std::string_view s) { return engine::quoted(s); }

}  // namespace

ScriptParse parseScript(std::string_view text) {
  ScriptParse r;
  int lineNo = 0;
  size_t pos = 0;
  // The loop runs once more when pos equals the size, so a last line without a newline is read and
  // "a" plus a newline counts as two lines, the second empty. Setting pos to size + 1 ends it.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    std::vector<std::string> w = words(line);
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) {
      // Commands from earlier good lines are dropped, so a script with an error yields nothing to
      // run.
      r.commands.clear();
      r.error = "script:" + std::to_string(lineNo) + ": " + why;
      return r;
    };
    const std::string& verb = w[0];
    ScriptCommand c{};
    c.line = lineNo;
    // n leaves out the verb: look has n = 3 and needs four words. The result is empty when the
    // count fits, and the branches test that before touching w[1], which a short line may not
    // have.
    auto arity = [&](size_t n, const char* form) {
      return w.size() == n + 1 ? std::string() : verb + " expects " + form;
    };
    std::string why;
    if (verb == "wait") {
      why = arity(1, "SECONDS");
      if (why.empty() && !seconds(w[1], c.seconds))
        why = "wait expects SECONDS (a number from 0 to 31536000, a year), got " + quoted(w[1]);
      c.kind = ScriptCommand::Kind::Wait;
    } else if (verb == "walk-to") {
      why = arity(2, "X Z");
      if (why.empty() && (!coordinate(w[1], c.x) || !coordinate(w[2], c.z)))
        why = "walk-to expects two numbers X Z, got " + quoted(w[1] + " " + w[2]);
      c.kind = ScriptCommand::Kind::WalkTo;
    } else if (verb == "look") {
      why = arity(3, "RIGHT UP SECONDS");
      // A turn of more than ten whole circles is a typo.
      if (why.empty() && (!coordinate(w[1], c.x) || !coordinate(w[2], c.z) || std::fabs(c.x) > 3600 ||
                          std::fabs(c.z) > 3600 || !seconds(w[3], c.seconds)))
        why = "look expects degrees RIGHT UP (up to 3600 each way) and SECONDS (0 to a year), got " +
              quoted(w[1] + " " + w[2] + " " + w[3]);
      c.kind = ScriptCommand::Kind::Look;
    } else if (verb == "wait-for") {
      why = arity(2, "NAME SECONDS");
      if (why.empty()) {
        c.name = w[1];
        if (!seconds(w[2], c.seconds))
          why = "wait-for expects SECONDS (a number from 0 to 31536000, a year), got " + quoted(w[2]);
      }
      c.kind = ScriptCommand::Kind::WaitFor;
    } else if (verb == "hold") {
      why = arity(2, "NAME SECONDS");
      if (why.empty()) {
        c.name = w[1];
        if (!seconds(w[2], c.seconds))
          why = "hold expects SECONDS (a number from 0 to 31536000, a year), got " + quoted(w[2]);
      }
      c.kind = ScriptCommand::Kind::Hold;
    } else {
      struct OneArg {
        const char* verb;
        const char* form;
        ScriptCommand::Kind kind;
      };
      // Verbs whose single argument is kept as plain text share this table; another of that sort
      // needs only a row here.
      static const OneArg kOneArg[] = {
          {"walk-to-object", "NAME", ScriptCommand::Kind::WalkToObject},
          {"face", "NAME", ScriptCommand::Kind::Face},
          {"press", "NAME", ScriptCommand::Kind::Press},
          {"key", "KEY", ScriptCommand::Kind::Key},
          {"pad", "BUTTON", ScriptCommand::Kind::Pad},
          {"screenshot", "FILE", ScriptCommand::Kind::Screenshot},
          {"scene", "NAME", ScriptCommand::Kind::Scene},
      };
      const OneArg* found = nullptr;
      for (const OneArg& o : kOneArg)
        if (verb == o.verb) found = &o;
      if (!found) {
        why = "unknown command " + quoted(verb);
      } else {
        why = arity(1, found->form);
        c.kind = found->kind;
        if (why.empty()) c.name = w[1];
      }
    }
    if (!why.empty()) return fail(why);
    r.commands.push_back(std::move(c));
  }
  return r;
}

}  // namespace app
