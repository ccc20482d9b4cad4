// The game keeps its made sounds in its data folder: a run with a data folder writes each
// clip it makes there, and the next run reads it back; a run on a store of its own (tests,
// benchmarks) keeps none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/core/options.h"
#include "app/core/session.h"
#include "engine/audio/clip_cache.h"
#include "engine/audio/clips.h"
#include "engine/audio/sound_recipes.h"
#include "engine/input/input.h"
#include "engine/store/prefs_store.h"

namespace {

namespace fs = std::filesystem;
using engine::audio::Clips;

TEST(SoundCache, ARunWithADataFolderKeepsItsSoundsThereForTheNextRun) {
  const fs::path dir = fs::temp_directory_path() / ("gs-sound-cache-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  engine::Screen::setSize(1280, 720);
  app::Options o;
  o.headless = true;
  o.scene = "Boot";
  o.dataDir = dir;
  const fs::path file = engine::audio::clipCacheFile(dir / "sound-cache", "Horn", engine::audio::synth::kRate);
  {
    auto started = app::Session::start(o);
    ASSERT_TRUE(started.session) << started.error;
    EXPECT_EQ(Clips::diskCacheFolder(), dir / "sound-cache");
    EXPECT_EQ(Clips::get("Horn")->samples(), engine::audio::recipes::horn());
    EXPECT_TRUE(fs::exists(file));
  }
  // The next run (a new process: no clip made yet) plays what the file holds.
  Clips::clearCache();
  ASSERT_TRUE(engine::audio::writeClipCache(file, engine::audio::synth::kRate, {0.5f, -0.25f}));
  {
    auto started = app::Session::start(o);
    ASSERT_TRUE(started.session) << started.error;
    EXPECT_EQ(Clips::get("Horn")->samples(), (std::vector<float>{0.5f, -0.25f}));
  }
  {
    auto started = app::Session::start(o, engine::PrefsStore::inMemory());
    ASSERT_TRUE(started.session) << started.error;
    EXPECT_TRUE(Clips::diskCacheFolder().empty()) << "a store of its own keeps no sounds on disk";
    EXPECT_EQ(Clips::get("Horn")->samples(), engine::audio::recipes::horn());
  }
  fs::remove_all(dir);
}

}  // namespace
