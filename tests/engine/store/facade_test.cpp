// The static facade game code calls, and where the progress file lives by default.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/core/log.h"
#include "engine/store/data_dir.h"
#include "engine/store/prefs.h"

namespace engine {
namespace {

// Drives the static Prefs calls and the store behind them, then the choice of the default data
// folder. Prefs passes each call to whichever store was installed last, and with none installed it
// returns the caller's default and drops writes. Tests install a raw pointer to a local store, so
// they install null again before that store is destroyed. The folder test changes environment
// variables through a scoped helper that puts them back.
TEST(PrefsFacade, ForwardsToTheInstalledStore) {
  auto store = PrefsStore::inMemory();
  Prefs::install(store.get());
  EXPECT_EQ(Prefs::installed(), store.get());
  Prefs::SetInt("Coins", 500);
  Prefs::SetFloat("SliderValue", 2.0f);
  Prefs::SetString("NextSceneName", "GamePlayLoading");
  EXPECT_EQ(store->GetInt("Coins"), 500);
  EXPECT_EQ(Prefs::GetInt("Coins"), 500);
  EXPECT_EQ(Prefs::GetFloat("SliderValue"), 2.0f);
  EXPECT_EQ(Prefs::GetString("NextSceneName"), "GamePlayLoading");
  EXPECT_EQ(Prefs::GetInt("level", 4), 4);
  EXPECT_TRUE(Prefs::HasKey("Coins"));
  Prefs::DeleteKey("Coins");
  EXPECT_FALSE(store->HasKey("Coins"));
  Prefs::Save();
  EXPECT_FALSE(store->dirty());
  Prefs::install(nullptr);
}

// Reads remember keys found without a slot; a write, a delete and a reused buffer of
// characters must each be seen.
TEST(PrefsFacade, AKeyReadBeforeItIsWrittenReadsItsValueAfterwards) {
  auto store = PrefsStore::inMemory();
  EXPECT_EQ(store->GetInt("ColourVision", 7), 7);
  // The second read of a missing key may be answered from the remembered miss, which the write
  // below must then cancel.
  EXPECT_EQ(store->GetInt("ColourVision", 7), 7);
  store->SetInt("ColourVision", 1);
  EXPECT_EQ(store->GetInt("ColourVision", 7), 1);
  store->DeleteKey("ColourVision");
  store->Save();
  EXPECT_EQ(store->GetInt("ColourVision", 7), 7);
  store->SetInt("Bravo", 2);
  char key[] = "Alpha";
  EXPECT_EQ(store->GetInt(key, 0), 0);  // no slot, remembered
  // Five characters are copied and the terminator stays. The pointer is the same as before, so a
  // miss remembered by address alone would wrongly give 0 here instead of 2.
  std::memcpy(key, "Bravo", 5);         // the same characters' place, another key
  EXPECT_EQ(store->GetInt(key, 0), 2);
  std::memcpy(key, "Alpha", 5);
  EXPECT_EQ(store->GetInt(key, 0), 0);
}

TEST(PrefsFacade, WithoutAStoreGivesDefaultsAndReportsOnce) {
  auto store = PrefsStore::inMemory();
  store->SetInt("Coins", 10);
  Prefs::install(nullptr);
  LogCapture log;
  EXPECT_EQ(Prefs::GetInt("Coins", 3), 3);
  EXPECT_EQ(Prefs::GetString("x", "d"), "d");
  EXPECT_FALSE(Prefs::HasKey("Coins"));
  Prefs::SetInt("Coins", 99);
  Prefs::Save();
  // Five calls were made with no store installed, yet one error is logged.
  EXPECT_EQ(log.count("no store installed"), 1);
  EXPECT_TRUE(log.contains("no store installed", LogLevel::Error));

  Prefs::install(store.get());
  EXPECT_EQ(Prefs::GetInt("Coins"), 10) << "a write made with no store must not land anywhere";
  Prefs::install(nullptr);
}

// Sets or clears an environment variable for one scope.
class EnvOverride {
 public:
  EnvOverride(const char* name, const char* value) : name_(name) {
    // The old value is copied because setenv may invalidate the pointer from getenv. An empty
    // optional means the variable was unset, which differs from set but empty.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~EnvOverride() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Just the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

struct DirCase {
  const char* xdg;  // null: unset
  const char* want;
};

TEST(DataDir, FollowsXdgThenHome) {
  const DirCase cases[] = {
      {"/data/xdg", "/data/xdg/gas-station"},
      {nullptr, "/home/player/.local/share/gas-station"},
      {"", "/home/player/.local/share/gas-station"},
      {"relative/dir", "/home/player/.local/share/gas-station"},
  };
  // HOME stays fixed for the whole loop, while XDG_DATA_HOME is set and restored in each round.
  // Unset, empty and relative values all fall back to HOME, since an XDG path counts only when it
  // is absolute.
  EnvOverride home("HOME", "/home/player");
  for (const auto& c : cases) {
    EnvOverride xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(defaultDataDir(), std::filesystem::path(c.want)) << (c.xdg ? c.xdg : "(unset)");
  }
}

}  // namespace
}  // namespace engine
