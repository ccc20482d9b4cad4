// The station's figures for the statistics panel: coins earned by source and spent by kind,
// cars and customers served and lost, kilograms of gas sold and the time played, for this
// visit of the station (kept in memory) and for all time (saved under "Stat..." keys, read
// and written back at each change like every other counter).
#pragma once

#include <array>
#include <string_view>
#include <vector>

enum class CoinSource { Fuel, Shop, Vending, Wash, Rewards, Count };
enum class CoinSpend { Equipment, Stock, Gas, Machines, Decoration, Count };
enum class Tally { CarsServed, CarsLost, CustomersServed, CustomersLost, GasKgSold, Count };

class StationStats {
 public:
  struct Figures {
    std::array<int, static_cast<size_t>(CoinSource::Count)> earned{};
    std::array<int, static_cast<size_t>(CoinSpend::Count)> spent{};
    std::array<int, static_cast<size_t>(Tally::Count)> tally{};
    int secondsPlayed = 0;

    int earnedTotal() const;
    int spentTotal() const;
    int of(CoinSource s) const { return earned[static_cast<size_t>(s)]; }
    int of(CoinSpend s) const { return spent[static_cast<size_t>(s)]; }
    int of(Tally t) const { return tally[static_cast<size_t>(t)]; }
  };

  static void Earned(CoinSource source, int coins);
  static void Spent(CoinSpend kind, int coins);
  static void Count(Tally what, int n = 1);

  // The station scene starting: a fresh visit from the game time now.
  static void BeginVisit();
  // Game time played this frame (nothing while paused).
  static void Played(float seconds);
  // Adds the whole seconds played and not yet saved to the saved total.
  static void SavePlayTime();

  static const Figures& Visit();
  static Figures AllTime();
  // Coins earned in each whole game-minute of the visit so far, the current minute last.
  static std::vector<int> EarnedPerMinute();

  static std::string_view NameOf(CoinSource s);
  static std::string_view NameOf(CoinSpend s);
  static std::string_view NameOf(Tally t);
};
