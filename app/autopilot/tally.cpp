// The end-of-run summary.
#include "app/autopilot/tally.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace app::autopilot {

std::string Tally::summary(double gameSeconds) const {
  std::string out;
  char line[160];
  // The clock drops the fraction while the figure in brackets is rounded: 7325.6 s prints as
  // 2:02:05 (7326 s).
  const int s = static_cast<int>(gameSeconds);
  std::snprintf(line, sizeof line, "autopilot: game time %d:%02d:%02d (%.0f s)\n", s / 3600, s / 60 % 60, s % 60,
                gameSeconds);
  out += line;
  long long total = 0;
  // A std::map, so the sources come out in order of name, whatever order they were earned in.
  for (const auto& [source, coins] : earned) {
    std::snprintf(line, sizeof line, "autopilot: earned %lld coins from %s\n", coins, source.c_str());
    out += line;
    total += coins;
  }
  std::snprintf(line, sizeof line, "autopilot: earned %lld coins in all, spent %lld\n", total, spent);
  out += line;
  std::snprintf(line, sizeof line,
                "autopilot: cars served %d, lost %d; customers served %d, lost %d; washes served %d, lost %d\n",
                carsServed, carsLost, customersServed, customersLost, washesDone, washesLost);
  out += line;
  std::snprintf(line, sizeof line, "autopilot: vending machines bought %d, purchases %d, collections %d; car wash %s\n",
                vendingBought, vendingPurchases, vendingCollections, washBought ? "bought" : "not bought");
  out += line;
  std::snprintf(line, sizeof line, "autopilot: station %s, level %d\n", stationOpen ? "open" : "not open",
                levelReached);
  out += line;
  std::snprintf(line, sizeof line, "autopilot: invariants checked %lld times, broken %d; plans given up %d\n",
                invariantsChecked, invariantsBroken, plansFailed);
  out += line;
  // The commonest places a plan was given up, most first.
  std::vector<std::pair<int, std::string>> where;
  // Turned round to (count, place), since the map is ordered by place and the report needs the
  // order of the counts.
  for (const auto& [at, n] : givenUpAt) where.emplace_back(n, at);
  // Only the counts are compared and std::sort is not stable, so places with equal counts may come
  // in either order.
  std::sort(where.begin(), where.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  // Five lines at most. With no plan given up the list is empty and nothing is added.
  for (size_t i = 0; i < where.size() && i < 5; ++i) {
    std::snprintf(line, sizeof line, "autopilot: given up %d times at %s\n", where[i].first, where[i].second.c_str());
    out += line;
  }
  return out;
}

}  // namespace app::autopilot
