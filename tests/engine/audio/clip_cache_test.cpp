// The clip cache on disk: a clip made once is read back from its file; a damaged or short
// file is ignored with a warning and written anew; each recipe has its own file; a folder
// that cannot be written costs the cache, never the sound.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/clip_cache.h"
#include "engine/audio/clips.h"
#include "engine/audio/sound_recipes.h"
#include "engine/core/log.h"

using namespace engine;
using audio::Clips;
namespace fs = std::filesystem;

namespace {

constexpr int kRate = audio::synth::kRate;

class ClipCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs going on at the same time out of each other's folder. The
    // folder is only cleared here, not created: the first write of a clip has to make it.
    dir = fs::temp_directory_path() / ("gs-clip-cache-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    Clips::setDiskCacheFolder(dir);
  }
  void TearDown() override {
    // The folder setting is static and would outlive this fixture, so it is emptied before the
    // folder is deleted.
    Clips::setDiskCacheFolder({});
    fs::remove_all(dir);
  }
  fs::path file(const char* name) const { return audio::clipCacheFile(dir, name, kRate); }
  // The clip as the library gives it on a fresh start.
  std::vector<float> fresh(const char* name) {
    // Clips kept in memory would otherwise answer the request, and the file on disk would not be
    // consulted. The samples are returned by value, so a result stays valid after the next clear.
    Clips::clearCache();
    return Clips::get(name)->samples();
  }
  fs::path dir;
};

TEST_F(ClipCacheTest, AClipMadeOnceIsReadBackOnTheNextStart) {
  const std::vector<float> made = fresh("Horn");
  EXPECT_EQ(made, audio::recipes::horn());
  ASSERT_TRUE(fs::exists(file("Horn"))) << "the first use writes the clip's file";
  auto kept = audio::readClipCache(file("Horn"), kRate);
  ASSERT_TRUE(kept);
  EXPECT_EQ(*kept, made) << "the file holds the samples exactly";

  // What the file says is what the next start plays: it is not made again.
  const std::vector<float> marked = {0.25f, -0.5f, 0.125f};
  // If the clip were made from its recipe again, the comparison below would meet the samples of
  // horn() instead of these three.
  ASSERT_TRUE(audio::writeClipCache(file("Horn"), kRate, marked));
  EXPECT_EQ(fresh("Horn"), marked);
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().extension(), ".clip") << "no temporary file is left behind: " << entry.path();
}

TEST_F(ClipCacheTest, ADamagedOrShortFileIsIgnoredAndWrittenAnew) {
  const std::vector<float> horn = audio::recipes::horn();
  struct Damage {
    const char* what;
    void (*apply)(const fs::path&);
  };
  const Damage damages[] = {
      {"cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
      {"empty", [](const fs::path& f) { fs::resize_file(f, 0); }},
      {"a flipped byte", [](const fs::path& f) {
         // Opening for both in and out keeps the existing contents. Only the byte at offset 100 is
         // overwritten, so the length stays right and the damage shows only in the contents.
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(100);
         io.put('\x7f');
       }},
      {"not ours", [](const fs::path& f) { std::ofstream(f, std::ios::trunc) << "RIFF....WAVEfmt and more than a header of bytes"; }},
  };
  // This writes the file that the first case damages. Each later case damages the file that the
  // round before it wrote anew.
  fresh("Horn");
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    d.apply(file("Horn"));
    // A new capture for each round keeps a warning from an earlier case from satisfying this one.
    LogCapture log;
    EXPECT_EQ(fresh("Horn"), horn) << "the sound is made from its recipe";
    EXPECT_TRUE(log.contains("Sound cache file", LogLevel::Warning));
    auto kept = audio::readClipCache(file("Horn"), kRate);
    ASSERT_TRUE(kept) << "the file was written anew";
    EXPECT_EQ(*kept, horn);
  }
}

TEST_F(ClipCacheTest, EachRecipeHasItsOwnFile) {
  EXPECT_NE(audio::clipCacheFile(dir, "Horn", kRate, "code-a"), audio::clipCacheFile(dir, "Horn", kRate, "code-b"))
      << "changed recipe code reads no old file";
  EXPECT_NE(file("Horn"), file("ScanClip"));
  // The rate is part of the file name too, so clips of one name at two rates do not overwrite each
  // other.
  EXPECT_NE(audio::clipCacheFile(dir, "Horn", 22050), file("Horn"));
  EXPECT_EQ(file("Horn"), file("Horn"));

  fresh("Horn");
  fresh("ScanClip");
  EXPECT_EQ(*audio::readClipCache(file("ScanClip"), kRate), audio::recipes::scannerBeep());
  LogCapture log;
  // Here the file written for kRate is opened directly with another rate, so the reader must check
  // the rate itself and not lean on the file name.
  EXPECT_FALSE(audio::readClipCache(file("Horn"), 22050)) << "a file for another rate is not used";
  EXPECT_FALSE(audio::readClipCache(dir / "absent.clip", kRate));
}

TEST_F(ClipCacheTest, AFolderThatCannotBeWrittenCostsOnlyTheCache) {
  fs::create_directories(dir);
  std::ofstream(dir / "plain-file") << "x";
  // A path that runs through a regular file cannot be created, whatever the user's permissions, so
  // the write fails even when the tests run as root.
  Clips::setDiskCacheFolder(dir / "plain-file" / "cache");
  LogCapture log;
  EXPECT_EQ(fresh("ScanClip"), audio::recipes::scannerBeep());
  EXPECT_TRUE(log.contains("could not be written", LogLevel::Warning));
}

TEST_F(ClipCacheTest, WithoutAFolderNothingIsWritten) {
  // SetUp has set a folder and removed it from disk, so if it exists at the end, something was
  // written despite the empty setting.
  Clips::setDiskCacheFolder({});
  EXPECT_EQ(fresh("ScanClip"), audio::recipes::scannerBeep());
  EXPECT_FALSE(fs::exists(dir));
}

}  // namespace
