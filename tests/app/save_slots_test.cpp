// Save slots through the real session: progress in slot 2 leaves slot 1 as it was and both
// survive a restart; the single store of before becomes slot 1 once and is never touched;
// deleting a slot removes only its files; the slot summary reads level, coins and the last
// time played; --profile and --window parse.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/core/options.h"
#include "app/core/session.h"
#include "engine/input/input.h"
#include "engine/store/data_dir.h"
#include "engine/store/prefs.h"
#include "engine/store/prefs_store.h"
#include "engine/store/save_slots.h"
#include "game/frontend/sound/sound_manager.h"

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SaveSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("gs-save-slots-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    engine::Screen::setSize(1280, 720);
    engine::Input::reset();
  }
  void TearDown() override { fs::remove_all(dir); }

  // A short headless run of the station on `profile` (none: the single store), with
  // `coins` written during play when given; the coins it ends with.
  int play(std::optional<int> profile, std::optional<int> coins = {}) {
    SoundManager::ResetForNewRun();
    app::Options o;
    o.headless = true;
    o.scene = "DeserScene";
    o.dataDir = dir;
    o.profile = profile;
    auto started = app::Session::start(o);
    EXPECT_TRUE(started.session) << started.error;
    if (!started.session) return -1;
    for (int i = 0; i < 10; ++i) started.session->frame(1.0f / 60);
    if (coins) engine::Prefs::SetInt("Coins", *coins);
    for (int i = 0; i < 10; ++i) started.session->frame(1.0f / 60);
    const int now = engine::Prefs::GetInt("Coins");
    started.session.reset();
    return now;
  }

  fs::path dir;
};

TEST_F(SaveSlots, ProgressInSlotTwoLeavesSlotOneAndBothSurviveARestart) {
  EXPECT_EQ(play(1, 1111), 1111);
  EXPECT_EQ(play(2, 2222), 2222);
  EXPECT_TRUE(fs::exists(engine::slotFile(dir, 1)));
  EXPECT_TRUE(fs::exists(engine::slotFile(dir, 2)));
  EXPECT_FALSE(fs::exists(dir / engine::kProgressFileName)) << "slots never make the single store";

  EXPECT_EQ(play(1), 1111) << "slot 1 kept its coins through slot 2's play and a restart";
  EXPECT_EQ(play(2), 2222);

  auto one = engine::readSlot(dir, 1);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->coins, 1111);
  EXPECT_EQ(one->level, 1);
  EXPECT_EQ(one->lastPlayed.size(), 16u) << "YYYY-MM-DD HH:MM, got '" << one->lastPlayed << "'";
  EXPECT_FALSE(engine::readSlot(dir, 3)) << "an unused slot";
}

TEST_F(SaveSlots, TheSingleStoreBecomesSlotOneOnceAndIsLeftAsItWas) {
  EXPECT_EQ(play(std::nullopt, 777), 777);
  const fs::path single = dir / engine::kProgressFileName;
  const std::string before = bytesOf(single);
  ASSERT_FALSE(before.empty());

  EXPECT_EQ(play(1), 777) << "slot 1 starts with the old progress";
  EXPECT_EQ(play(1, 900), 900);
  EXPECT_EQ(bytesOf(single), before) << "the old file is not touched";
  EXPECT_FALSE(engine::migrateSingleStore(dir)) << "a second start copies nothing";
  EXPECT_EQ(play(1), 900) << "slot 1 keeps its own progress, not the old store's again";
  EXPECT_EQ(play(std::nullopt), 777) << "and the single store still plays as it was";
}

TEST_F(SaveSlots, DeletingASlotRemovesOnlyItsFiles) {
  play(1, 10);
  play(2, 20);
  play(std::nullopt, 30);
  std::ofstream(engine::slotFile(dir, 2).string() + "-wal") << "x";
  EXPECT_TRUE(engine::deleteSlot(dir, 2));
  EXPECT_FALSE(fs::exists(engine::slotFile(dir, 2)));
  EXPECT_FALSE(fs::exists(engine::slotFile(dir, 2).string() + "-wal"));
  EXPECT_TRUE(fs::exists(engine::slotFile(dir, 1)));
  EXPECT_TRUE(fs::exists(dir / engine::kProgressFileName));
  EXPECT_FALSE(engine::deleteSlot(dir, 2)) << "nothing left to remove";
  EXPECT_FALSE(engine::deleteSlot(dir, 4)) << "no such slot";
  EXPECT_EQ(play(1), 10);
  EXPECT_EQ(engine::readSlot(dir, 2), std::nullopt);
}

app::ParseResult parse(std::vector<const char*> args) {
  args.insert(args.begin(), "gas-station");
  return app::parseOptions(static_cast<int>(args.size()), args.data());
}

TEST(SlotOptions, ProfileAndWindowParseAndBadValuesSayWhy) {
  auto good = parse({"--profile", "2", "--window", "1920x1080"});
  ASSERT_EQ(good.error, "");
  EXPECT_EQ(good.options.profile, 2);
  EXPECT_EQ(good.options.windowWidth, 1920);
  EXPECT_EQ(good.options.windowHeight, 1080);
  for (const char* bad : {"0", "4", "x", ""}) EXPECT_NE(parse({"--profile", bad}).error, "") << bad;
  for (const char* bad : {"1920", "1920x", "x1080", "10x10", "99999x99999"})
    EXPECT_NE(parse({"--window", bad}).error, "") << bad;
}

}  // namespace
