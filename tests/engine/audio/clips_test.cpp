// The clip library: every sound the game names exists, is clean and repeatable; loops meet
// their start; speech comes from the build's files or from the stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/audio/clips.h"
#include "engine/audio/sound_recipes.h"
#include "engine/audio/wav.h"
#include "engine/core/log.h"

using namespace engine;
using audio::Clips;

namespace {

// Checks the clip library twice over: first against a table of names, length limits and loop
// flags, then for caching, unknown names and where speech comes from. The tests ask Clips::get for
// a clip and judge the samples, length and origin it carries. The sound folder is state shared
// through static calls, so the fixture saves it before a test and puts it back afterwards. A test
// that needs another folder sets it before asking for speech.
struct Expected {
  const char* name;
  double minSeconds, maxSeconds;
  bool loop;
};
// The sounds the game plays, how long each may reasonably last, and which ones loop.
const Expected kClips[] = {
    {"MainMenuClip", 4, 30, true},      {"GenericButtonClip", 0.02, 0.5, false},
    {"ComputerClip", 0.05, 1, false},   {"BarCodePickclip", 0.05, 1, false},
    {"CarGasFilling", 1, 10, true},     {"LevelSuccessClip", 0.5, 3, false},
    {"Horn", 0.2, 2, false},            {"ScanClip", 0.05, 0.5, false},
    {"SwitchOnOff", 0.02, 0.5, false},  {"TapOpen", 0.1, 2, false},
    {"TrashPick", 0.1, 1, false},       {"Water", 1, 10, true},
    {"MaleThankyou", 0.3, 2, false},    {"FemaleThankyou", 0.3, 2, false},
    {"CarEngine", 0.5, 5, true},
};

// Negative swings count too, and an empty clip gives 0. std::max(m, NaN) keeps m, so a NaN sample
// would go unnoticed here; the caller tests for finite samples separately.
float peak(const AudioClip& c) {
  float m = 0;
  for (float s : c.samples()) m = std::max(m, std::fabs(s));
  return m;
}

// The step from the last sample to the first, against the steps inside the clip: a seam is a
// click when it jumps further than nearly every step the sound itself makes.
void expectSeamless(const AudioClip& c) {
  const auto& s = c.samples();
  std::vector<float> steps;
  for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
  std::sort(steps.begin(), steps.end());
  // The clip needs at least two samples, or there is no step to index. With 200 steps the index is
  // 198, so a single larger step, such as one sharp attack, does not raise the limit.
  float p99 = steps[steps.size() * 99 / 100];
  EXPECT_LE(std::fabs(s.front() - s.back()), p99) << c.name() << " clicks where it loops";
}

class ClipsTest : public ::testing::Test {
 protected:
  void SetUp() override { original = Clips::soundFolder(); }
  // This also runs after a failed ASSERT, so a test that stops early does not leave its folder
  // behind for the next one.
  void TearDown() override { Clips::setSoundFolder(original); }
  std::filesystem::path original;
};

}  // namespace

TEST_F(ClipsTest, EverySoundTheGameNamesIsThereAndClean) {
  for (const Expected& e : kClips) {
    SCOPED_TRACE(e.name);
    // A missing name ends the whole test here, because the lines below dereference the clip.
    ASSERT_TRUE(Clips::has(e.name));
    AudioClipPtr c = Clips::get(e.name);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name(), e.name);
    EXPECT_GE(c->length(), e.minSeconds);
    EXPECT_LE(c->length(), e.maxSeconds);
    bool finite = std::all_of(c->samples().begin(), c->samples().end(), [](float s) { return std::isfinite(s); });
    EXPECT_TRUE(finite);
    EXPECT_LE(peak(*c), 1.0f);
    EXPECT_GT(peak(*c), 0.3f) << "too quiet to hear next to the others";
    if (e.loop) expectSeamless(*c);
  }
  // The loop has found each name of the table in the library, so equal counts leave no room for an
  // extra one.
  EXPECT_EQ(Clips::names().size(), std::size(kClips)) << "a clip no one plays, or one missing from this table";
}

TEST_F(ClipsTest, ClipsAreMadeOnceAndTheSameEveryTime) {
  AudioClipPtr a = Clips::get("Horn");
  EXPECT_EQ(Clips::get("Horn"), a) << "the library shares one clip per sound";
  Clips::clearCache();
  // The first clip is still read after the cache is cleared, so a pointer handed out earlier has
  // to keep its clip alive.
  AudioClipPtr b = Clips::get("Horn");
  EXPECT_NE(b, a);
  EXPECT_EQ(b->samples(), a->samples()) << "recipes must not depend on any random state";
  // Calling the recipe directly goes round the cache, so two separate renderings are compared.
  EXPECT_EQ(audio::recipes::runningWater(), audio::recipes::runningWater());
}

TEST_F(ClipsTest, AnUnknownNameIsAnErrorAndNoClip) {
  LogCapture log;
  EXPECT_EQ(Clips::get("Hron"), nullptr);
  EXPECT_FALSE(Clips::has("Hron"));
  EXPECT_TRUE(log.contains("There is no sound named 'Hron'.", LogLevel::Error));
}

TEST_F(ClipsTest, SpeechIsReadFromTheSoundFolderAndTrimmed) {
  auto dir = std::filesystem::temp_directory_path() / "gs_clips_test";
  std::filesystem::create_directories(dir);
  // 0.2 s of silence, 0.5 s of a tone, 0.3 s of silence, at a speech tool's usual rate.
  std::vector<float> s(22050, 0.0f);
  // At 22050 samples a second, 0.2 s is 4410 samples and 0.5 s is 11025. The tone ends at 15435,
  // which leaves 6615 samples, or 0.3 s, of silence.
  for (int i = 4410; i < 4410 + 11025; ++i) s[static_cast<std::size_t>(i)] = 0.3f * std::sin(i * 0.2f);
  ASSERT_EQ(audio::writeWav(dir / "FemaleThankyou.wav", AudioClip("x", 22050, s)), "");
  // An earlier test in the same process may have fetched this clip already, so the new folder must
  // win over a cached copy.
  Clips::setSoundFolder(dir);

  AudioClipPtr c = Clips::get("FemaleThankyou");
  EXPECT_EQ(c->origin(), (dir / "FemaleThankyou.wav").string());
  EXPECT_EQ(c->sampleRate(), 22050);
  EXPECT_NEAR(c->length(), 0.5, 0.01) << "the padding silence is cut";
  // The tone was written with a peak of about 0.3, so a gain of roughly 2.7 is expected.
  EXPECT_NEAR(peak(*c), 0.8f, 0.01f) << "speech is brought to the level of the effects";
  std::filesystem::remove_all(dir);
}

TEST_F(ClipsTest, MissingSpeechFallsBackToTheStandIn) {
  Clips::setSoundFolder(std::filesystem::temp_directory_path() / "gs_no_such_sound_folder");
  LogCapture log;
  AudioClipPtr male = Clips::get("MaleThankyou");
  AudioClipPtr female = Clips::get("FemaleThankyou");
  EXPECT_EQ(male->origin(), "synth");
  EXPECT_GT(male->length(), 0.3);
  EXPECT_NE(male->samples(), female->samples()) << "the two voices differ";
  // One message for each of the two voices asked for.
  EXPECT_EQ(log.count("uses a synthesised stand-in"), 2);
}

TEST_F(ClipsTest, TheBuildRendersSpeech) {
  auto file = Clips::soundFolder() / "MaleThankyou.wav";
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "espeak-ng was not available at build time";
  AudioClipPtr c = Clips::get("MaleThankyou");
  EXPECT_EQ(c->origin(), file.string());
  EXPECT_GT(c->length(), 0.3);
  EXPECT_LT(c->length(), 2.0);
}
