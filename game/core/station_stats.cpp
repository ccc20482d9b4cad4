// Counting the figures: the visit's in memory, the all-time ones in saved progress.
#include "game/core/station_stats.h"

#include <cmath>
#include <numeric>
#include <string>

#include "engine/core/time.h"
#include "engine/store/prefs.h"

namespace {

using engine::Prefs;

// Each figure lives twice: in this in-memory state for the current visit and under a saved key for
// all time. Earned, Spent and Count raise both copies at once, while Played gathers seconds here
// and SavePlayTime moves the whole ones to the store. BeginVisit empties the state but leaves the
// store alone. AllTime rebuilds its figures from the store, so it needs only the unsaved seconds
// from memory.
struct VisitState {
  StationStats::Figures figures;
  float startedAt = 0;
  float played = 0;           // seconds of this visit, fractions included
  float unsavedSeconds = 0;   // played but not yet added to the saved total
  std::vector<int> perMinute;
};

// One state for the whole program, built on first use; it outlives scenes and changes only through
// the calls below.
VisitState& visit() {
  static VisitState v;
  return v;
}

// Indexed by the enum values, so each list must keep its enum's order and length. The names are
// also part of the saved keys: renaming one starts that total afresh.
constexpr std::string_view kSourceNames[] = {"Fuel", "Shop", "Vending", "Wash", "Rewards"};
constexpr std::string_view kSpendNames[] = {"Equipment", "Stock", "Gas", "Machines", "Decoration"};
constexpr std::string_view kTallyNames[] = {"CarsServed", "CarsLost", "CustomersServed", "CustomersLost",
                                            "GasKgSold"};
constexpr const char* kSecondsKey = "StatSecondsPlayed";
constexpr float kSaveEverySeconds = 30;

// For example, "Earned" and "Fuel" give "StatEarnedFuel".
std::string key(std::string_view group, std::string_view name) {
  std::string k = "Stat";
  k.append(group).append(name);
  return k;
}

void add(const std::string& k, int n) { Prefs::SetInt(k, Prefs::GetInt(k) + n); }

// 125 seconds into the visit gives 2, the third minute. The result is never negative, so callers
// can use it as an index.
int minuteNow() {
  const float since = engine::Time::time() - visit().startedAt;
  return since > 0 ? static_cast<int>(std::floor(since / 60.0f)) : 0;
}

}  // namespace

int StationStats::Figures::earnedTotal() const { return std::accumulate(earned.begin(), earned.end(), 0); }
int StationStats::Figures::spentTotal() const { return std::accumulate(spent.begin(), spent.end(), 0); }

void StationStats::Earned(CoinSource source, int coins) {
  if (coins <= 0) return;
  visit().figures.earned[static_cast<size_t>(source)] += coins;
  add(key("Earned", NameOf(source)), coins);
  std::vector<int>& m = visit().perMinute;
  const size_t at = static_cast<size_t>(minuteNow());
  // Minutes without income are filled with zeros: a first coin in minute 3 makes the list four
  // long.
  if (m.size() <= at) m.resize(at + 1, 0);
  m[at] += coins;
}

void StationStats::Spent(CoinSpend kind, int coins) {
  if (coins <= 0) return;
  visit().figures.spent[static_cast<size_t>(kind)] += coins;
  add(key("Spent", NameOf(kind)), coins);
}

void StationStats::Count(Tally what, int n) {
  if (n <= 0) return;
  visit().figures.tally[static_cast<size_t>(what)] += n;
  add(key("", NameOf(what)), n);
}

void StationStats::BeginVisit() {
  // Must come before the reset, which would wipe the unsaved seconds; only a fraction below one
  // second is dropped.
  SavePlayTime();
  VisitState& v = visit();
  v = VisitState{};
  v.startedAt = engine::Time::time();
}

void StationStats::Played(float seconds) {
  // Written this way round so that NaN is turned away too.
  if (!(seconds > 0)) return;
  VisitState& v = visit();
  v.played += seconds;
  v.figures.secondsPlayed = static_cast<int>(v.played);
  // The saved total takes whole seconds half a minute at a time (and at the visit's end), so
  // the store is not written every frame; the panel adds what is not saved yet.
  v.unsavedSeconds += seconds;
  if (v.unsavedSeconds >= kSaveEverySeconds) SavePlayTime();
}

void StationStats::SavePlayTime() {
  VisitState& v = visit();
  const int whole = static_cast<int>(v.unsavedSeconds);
  if (whole < 1) return;
  add(kSecondsKey, whole);
  // With 30.4 seconds waiting, 30 are saved and 0.4 stays for the next time.
  v.unsavedSeconds -= static_cast<float>(whole);
}

// A reference to the live figures: later calls change what the caller sees.
const StationStats::Figures& StationStats::Visit() { return visit().figures; }

StationStats::Figures StationStats::AllTime() {
  Figures f;
  for (size_t i = 0; i < f.earned.size(); ++i) f.earned[i] = Prefs::GetInt(key("Earned", kSourceNames[i]));
  for (size_t i = 0; i < f.spent.size(); ++i) f.spent[i] = Prefs::GetInt(key("Spent", kSpendNames[i]));
  for (size_t i = 0; i < f.tally.size(); ++i) f.tally[i] = Prefs::GetInt(key("", kTallyNames[i]));
  f.secondsPlayed = Prefs::GetInt(kSecondsKey) + static_cast<int>(visit().unsavedSeconds);
  return f;
}

std::vector<int> StationStats::EarnedPerMinute() {
  // Works on a copy, so padding up to the current minute leaves the visit's own list alone.
  std::vector<int> m = visit().perMinute;
  const size_t now = static_cast<size_t>(minuteNow());
  if (m.size() <= now) m.resize(now + 1, 0);
  return m;
}

std::string_view StationStats::NameOf(CoinSource s) { return kSourceNames[static_cast<size_t>(s)]; }
std::string_view StationStats::NameOf(CoinSpend s) { return kSpendNames[static_cast<size_t>(s)]; }
std::string_view StationStats::NameOf(Tally t) { return kTallyNames[static_cast<size_t>(t)]; }
