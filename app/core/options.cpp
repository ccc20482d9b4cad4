// Command-line parsing: whole-token numbers only, ranges checked, one error line.
#include "app/core/options.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/civil_time.h"
#include "engine/core/device_clock.h"
#include "engine/core/printable.h"

namespace app {
namespace {

// What a message quotes from the command line: short and free of control bytes.
std::string quoted(std::string_view s) { return engine::quoted(s); }

// The parse must end at the token's end, so "12x" is refused. from_chars also reads "inf" and
// "nan", which the last test turns away.
bool parseDouble(std::string_view s, double& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// The range is that of Int: a number too large for it gives an error code, not a wrapped value.
// For unsigned types a minus sign does not parse, so "-1" is refused too.
template <class Int>
bool parseInt(std::string_view s, Int& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool parsePrefWrite(PrefWrite::Kind kind, std::string_view arg, PrefWrite& out, std::string& why) {
  // The first '=' splits, so a value may hold more of them: "a=b=c" sets key "a" to "b=c". A
  // leading '=' would leave the key empty.
  size_t eq = arg.find('=');
  if (eq == std::string_view::npos || eq == 0) {
    why = "expects KEY=VALUE";
    return false;
  }
  out.kind = kind;
  out.key = std::string(arg.substr(0, eq));
  std::string_view value = arg.substr(eq + 1);
  switch (kind) {
    case PrefWrite::Kind::Int:
      if (!parseInt(value, out.i)) {
        why = "expects a whole number after '=' (32-bit)";
        return false;
      }
      break;
    case PrefWrite::Kind::Float: {
      double d = 0;
      // A float holds about 3.4e38; past that it would be stored as infinity.
      if (!parseDouble(value, d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        why = "expects a number from -3.4e38 to 3.4e38 after '='";
        return false;
      }
      // The narrowing rounds, and a value too small for a float, such as 1e-50, becomes 0 and is
      // accepted.
      out.f = static_cast<float>(d);
      break;
    }
    // Text is taken as it stands, so "KEY=" stores an empty text, while for the two number kinds
    // an empty value is an error.
    case PrefWrite::Kind::Text: out.text = std::string(value); break;
  }
  return true;
}

// "YYYY-MM-DDTHH:MM:SS", local time, or UTC with a trailing "Z".
bool parseDeviceTime(std::string_view s, std::int64_t& out) {
  bool utc = !s.empty() && s.back() == 'Z';
  if (utc) s.remove_suffix(1);
  // Fixes the length and the separators, which keeps the substr calls below in range and means
  // each part must have its full width, as in 03 and not 3.
  if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':') return false;
  engine::CivilTime t;
  int* parts[] = {&t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second};
  const size_t at[] = {0, 5, 8, 11, 14, 17}, len[] = {4, 2, 2, 2, 2, 2};
  // The fields are signed, so "-5" would parse as a two-character number; the test for below 0
  // stops it.
  for (int i = 0; i < 6; ++i)
    if (!parseInt(s.substr(at[i], len[i]), *parts[i]) || *parts[i] < 0) return false;
  // The month is checked before the day, so DaysInMonth is only asked about months 1 to 12.
  // 2023-02-29 is refused, 2024-02-29 passes.
  if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > engine::DaysInMonth(t.year, t.month) ||
      t.hour > 23 || t.minute > 59 || t.second > 59)
    return false;
  out = engine::MicrosFromCivil(t);
  // The time was first converted as if it were UTC; for local time the offset is then taken off.
  // At two hours ahead of UTC, 12:00 becomes 10:00 UTC.
  if (!utc) out -= static_cast<std::int64_t>(engine::SystemDeviceClock().utcOffsetSeconds(out)) * 1'000'000;
  return true;
}

}  // namespace

std::string usage() {
  return "usage: gas-station [--headless] [--data-dir DIR] [--seconds N] [--seed N] [--scene NAME]\n"
         "                   [--screenshot FILE --at SECONDS] [--speed X] [--script FILE] [--dump FILE]\n"
         "                   [--pref-int KEY=N] [--pref-float KEY=X] [--pref-text KEY=TEXT]\n"
         "                   [--list-objects] [--ads sim|off] [--ads-settings FILE]\n"
         "                   [--profile 1|2|3] [--window WIDTHxHEIGHT] [--autopilot] [--time-url URL]\n"
         "                   [--device-time YYYY-MM-DDTHH:MM:SS[Z]]\n";
}

// Stops at the first error. An option given twice keeps its later value, except the --pref ones,
// which add up in the order given.
ParseResult parseOptions(int argc, const char* const* argv) {
  ParseResult r;
  Options& o = r.options;
  // Hands back a copy of the result with the error set, so the options read before the mistake are
  // still in it.
  auto fail = [&](std::string msg) {
    r.error = std::move(msg);
    return r;
  };
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // Takes the next argument and moves `i` past it, so the loop does not read it as an option. It
    // is taken whatever it looks like, which lets "--at -1" get as far as the range check.
    auto value = [&](std::string_view& v) {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    std::string_view v;
    if (a == "--help" || a == "-h") {
      // Does not end the parsing, so a mistake later on the line is still reported.
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autopilot") {
      o.autopilot = true;
    } else if (a == "--list-objects") {
      o.listObjects = true;
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
      o.dataDir = std::filesystem::path(std::string(v));
    } else if (a == "--seconds") {
      double d = 0;
      // When the value is missing, `v` stays empty and the message quotes that empty text.
      if (!value(v) || !parseDouble(v, d) || d <= 0)
        return fail("--seconds needs a number of seconds above 0, got " + quoted(v));
      o.seconds = d;
    } else if (a == "--seed") {
      std::uint64_t s = 0;
      if (!value(v) || !parseInt(v, s))
        return fail("--seed needs a whole number from 0 to 18446744073709551615, got " + quoted(v));
      o.seed = s;
    } else if (a == "--scene") {
      if (!value(v) || v.empty()) return fail("--scene needs a scene name");
      o.scene = std::string(v);
    } else if (a == "--screenshot") {
      if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
      o.screenshot = std::filesystem::path(std::string(v));
    } else if (a == "--at") {
      double d = 0;
      if (!value(v) || !parseDouble(v, d) || d < 0)
        return fail("--at needs a game time in seconds, 0 or more, got " + quoted(v));
      o.screenshotAt = d;
    } else if (a == "--speed") {
      double d = 0;
      if (!value(v) || !parseDouble(v, d) || d <= 0 || d > 1000)
        return fail("--speed needs a factor above 0 and at most 1000, got " + quoted(v));
      o.speed = d;
    } else if (a == "--script") {
      if (!value(v) || v.empty()) return fail("--script needs a file name");
      o.script = std::filesystem::path(std::string(v));
    } else if (a == "--dump") {
      if (!value(v) || v.empty()) return fail("--dump needs a file name");
      o.dump = std::filesystem::path(std::string(v));
    } else if (a == "--ads") {
      if (!value(v) || (v != "sim" && v != "off")) return fail("--ads is sim or off, got '" + std::string(v) + "'");
      o.ads = v == "sim";
    } else if (a == "--profile") {
      std::uint64_t n = 0;
      if (!value(v) || !parseInt(v, n) || n < 1 || n > 3) return fail("--profile is a save slot, 1, 2 or 3, got " + quoted(v));
      // Narrowed only after the range check, so a huge number cannot wrap into a valid slot.
      o.profile = static_cast<int>(n);
    } else if (a == "--window") {
      // Splits at the first 'x': "1920x1080" gives 1920 and 1080, while "1920x1080x2" fails
      // because "1080x2" is not a whole number. A missing value takes the same path as a missing
      // 'x'.
      const size_t x = value(v) ? v.find('x') : std::string_view::npos;
      std::uint64_t w = 0, h = 0;
      if (x == std::string_view::npos || !parseInt(v.substr(0, x), w) || !parseInt(v.substr(x + 1), h) || w < 320 ||
          h < 240 || w > 7680 || h > 4320)
        return fail("--window needs a size like 1920x1080 (320x240 to 7680x4320), got " + quoted(v));
      o.windowWidth = static_cast<int>(w);
      o.windowHeight = static_cast<int>(h);
    } else if (a == "--ads-settings") {
      if (!value(v) || v.empty()) return fail("--ads-settings needs a file name");
      o.adsSettings = std::filesystem::path(std::string(v));
    } else if (a == "--pref-int" || a == "--pref-float" || a == "--pref-text") {
      PrefWrite::Kind kind = a == "--pref-int"     ? PrefWrite::Kind::Int
                             : a == "--pref-float" ? PrefWrite::Kind::Float
                                                   : PrefWrite::Kind::Text;
      PrefWrite w;
      std::string why;
      if (!value(v)) return fail(std::string(a) + " expects KEY=VALUE");
      if (!parsePrefWrite(kind, v, w, why)) return fail(std::string(a) + " " + why + ", got " + quoted(v));
      o.prefs.push_back(std::move(w));
    } else if (a == "--time-url") {
      if (!value(v) || !(v.starts_with("http://") || v.starts_with("https://")))
        return fail("--time-url needs an http:// or https:// address, got " + quoted(v));
      o.timeUrl = std::string(v);
    } else if (a == "--device-time") {
      std::int64_t t = 0;
      if (!value(v) || !parseDeviceTime(v, t))
        return fail("--device-time needs a date and time as YYYY-MM-DDTHH:MM:SS (Z for UTC), got " + quoted(v));
      o.deviceTime = t;
    } else {
      return fail("unknown option " + quoted(a) + " (see --help)");
    }
  }
  // Checks on pairs of options wait until the loop is over because the options may come in any
  // order, such as --at before --screenshot.
  if (o.screenshotAt && !o.screenshot) return fail("--at goes with --screenshot");
  if (o.autopilot && o.script) return fail("--autopilot and --script both drive the player; choose one");
  if (o.screenshot && o.headless) return fail("--screenshot needs a window; drop --headless");
  return r;
}

}  // namespace app
