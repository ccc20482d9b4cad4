// The sound manager's flags and players, and the clip table's registration.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/store/prefs.h"
#include "game/frontend/sound/audio_clips_source.h"
#include "game/frontend/sound/sound_manager.h"

using namespace engine;

namespace {

// Makes a clip at 1000 samples a second filled with a constant level, so the length in seconds
// fixes the sample count: 3 seconds gives 3000 samples. The tests around it drive the sound
// manager, which is created on first use and plays effects and vocals on a foreground player and
// music on a background one. They read the outcome from the audio system's voice count and its log
// of starts and stops. The last tests cover the clip table, from which Sfx takes a clip by member
// pointer before playing it.
AudioClipPtr clipOf(const char* name, double seconds = 1.0) {
  return std::make_shared<AudioClip>(name, 1000, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.2f));
}

// Gives each test a fresh runtime, an empty in-memory settings store and two scenes to move
// between.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The manager is reached through static state that outlives a test, so it is cleared before
    // anything can ask for the instance.
    SoundManager::ResetForNewRun();
    Prefs::install(store.get());
    rt.registerScene("A", [] {});
    rt.registerScene("B", [] {});
    rt.loadSceneNow("A");
  }
  // The store dies with the fixture, so Prefs must let go of its raw pointer first or it would be
  // left dangling.
  void TearDown() override { Prefs::install(nullptr); }
  audio::AudioSystem& audio() { return rt.service<audio::AudioSystem>(); }

  // Declared before the runtime and therefore destroyed after it, so the store outlives the
  // objects that the runtime tears down.
  std::unique_ptr<PrefsStore> store = PrefsStore::inMemory();
  Runtime rt;
  AudioClipPtr horn = clipOf("Horn"), scan = clipOf("ScanClip"), water = clipOf("Water", 3);
  AudioClipPtr music = clipOf("MainMenuClip", 8);
};

// Asking for the instance is what creates the holder object and its two players; nothing else in
// the test adds them.
TEST_F(SoundTest, FirstReadWithNothingStoredCreatesBothPlayersOnTheHolder) {
  SoundManager* sm = SoundManager::Instance();
  ASSERT_NE(sm, nullptr);
  EXPECT_EQ(sm->gameObject().name(), "(singleton) SoundManager");
  EXPECT_TRUE(sm->gameObject().persistent());
  EXPECT_TRUE(sm->EffectsEnabled());
  EXPECT_TRUE(sm->MusicEnabled());
  auto players = sm->gameObject().GetComponents<AudioSource>();
  ASSERT_EQ(players.size(), 2u);
  EXPECT_EQ(players[0], sm->foreground()) << "the foreground player is added first";
  EXPECT_EQ(players[1], sm->background());
  EXPECT_FALSE(Prefs::HasKey("sounds_settings_key")) << "reading the setting writes nothing";
  rt.loadSceneNow("B");
  EXPECT_EQ(SoundManager::Instance(), sm) << "flags and players carry over between scenes";
}

// The one stored flag holds back effects, vocals and music alike. Switching music off and on in
// between starts nothing either, so the log stays empty until setEffectsEnabled(true).
TEST_F(SoundTest, StoredFalseKeepsEffectsAndMusicSilentUntilTheFlagIsSet) {
  Prefs::SetString("sounds_settings_key", "False");
  SoundManager* sm = SoundManager::Instance();
  EXPECT_FALSE(sm->EffectsEnabled());
  sm->PlayEffect(horn);
  sm->PlayVocal(scan);
  sm->PlayBackgroundMusic(music);
  sm->setMusicEnabled(false);
  sm->setMusicEnabled(true);
  rt.step(0.1f);
  EXPECT_EQ(audio().voiceCount(), 0);
  EXPECT_TRUE(audio().log().empty());

  sm->setEffectsEnabled(true);
  sm->PlayEffect(horn);
  EXPECT_EQ(audio().starts("Horn"), 1);
}

// Pause and Resume move the same flag as setEffectsEnabled. PersistSetting writes its current
// state as the text "False" or "True", so a change reaches the store only when that call follows
// it.
TEST_F(SoundTest, EffectsOffMeansNoEffectStartsAndTheFlagCanBeKept) {
  SoundManager* sm = SoundManager::Instance();
  sm->setEffectsEnabled(false);
  EXPECT_FALSE(sm->EnableSounds());
  sm->PlayEffect(horn);
  EXPECT_EQ(audio().starts("Horn"), 0);
  EXPECT_FALSE(sm->IsEffectsPlaying());
  sm->PersistSetting();
  EXPECT_EQ(Prefs::GetString("sounds_settings_key"), "False");
  sm->Resume();
  sm->PersistSetting();
  EXPECT_EQ(Prefs::GetString("sounds_settings_key"), "True");
  sm->Pause();
  EXPECT_FALSE(sm->EffectsEnabled());
}

// Effects overlap on the foreground player, giving three voices at once, while stopping works on
// the whole player and ends all three together.
TEST_F(SoundTest, TwoEffectsInOneFrameBothSoundAndStopEffectSilencesAll) {
  SoundManager* sm = SoundManager::Instance();
  sm->PlayEffect(horn);
  sm->PlayEffect(scan);
  sm->PlayEffect(water, true);  // the wash gun's loop, on the same player
  EXPECT_EQ(audio().starts("Horn"), 1);
  EXPECT_EQ(audio().starts("ScanClip"), 1);
  EXPECT_EQ(audio().voiceCount(), 3);
  EXPECT_TRUE(sm->IsEffectsPlaying());

  sm->StopEffect(nullptr);  // the argument is not consulted
  EXPECT_EQ(audio().voiceCount(), 0);
  EXPECT_FALSE(sm->IsEffectsPlaying());
  EXPECT_EQ(audio().stops("Water"), 1);
  EXPECT_EQ(audio().stops("Horn"), 1);
}

// Unlike PlayEffect, which adds a voice, PlayVocal first stops what the foreground player is
// sounding, so the looping water ends and one voice remains. A null clip returns before that stop,
// which leaves the current voice alone.
TEST_F(SoundTest, PlayVocalReplacesTheForegroundSound) {
  SoundManager* sm = SoundManager::Instance();
  sm->PlayEffect(water, true);
  sm->PlayVocal(scan);
  EXPECT_EQ(audio().stops("Water"), 1);
  EXPECT_EQ(audio().voiceCount(), 1);
  sm->PlayVocal(nullptr);
  EXPECT_EQ(audio().voiceCount(), 1) << "a missing clip is skipped";
}

// Exercises the loop argument with effects enabled: a single pass of the clip would be over at 3
// seconds, well before the check.
TEST_F(SoundTest, PlayEffectWithStatusIgnoresTheEffectsFlag) {
  SoundManager* sm = SoundManager::Instance();
  sm->PlayEffect(water, true);
  rt.runFor(5.0, 0.1f);
  EXPECT_TRUE(sm->IsEffectsPlaying()) << "a looped 3 s clip still sounds after 5 s";
}

// Switching music off remembers whether the background player was sounding, and switching it on
// again acts only in that case.
TEST_F(SoundTest, MusicFlagSilencesTheBackgroundAndOnlyResumesMusicThatWasPlaying) {
  SoundManager* sm = SoundManager::Instance();
  sm->setMusicEnabled(false);
  sm->setMusicEnabled(true);
  EXPECT_EQ(audio().voiceCount(), 0) << "switching music on does not start music never started";

  sm->PlayBackgroundMusic(music);
  EXPECT_TRUE(sm->background()->isPlaying());
  EXPECT_TRUE(sm->background()->loop());
  sm->setMusicEnabled(false);
  EXPECT_FALSE(sm->background()->isPlaying());
  sm->PlayEffect(horn);
  EXPECT_EQ(audio().starts("Horn"), 1) << "effects still play with music off";
  sm->setMusicEnabled(true);
  EXPECT_TRUE(sm->background()->isPlaying());
  // One start from PlayBackgroundMusic and one from switching music back on: the return counts as
  // a new start.
  EXPECT_EQ(audio().starts("MainMenuClip"), 2);
}

TEST_F(SoundTest, PlayNeedsTheDefaultClip) {
  SoundManager* sm = SoundManager::Instance();
  // The capture has to exist before Play is called, since it is the warning from that call that is
  // checked.
  LogCapture log;
  sm->Play();
  EXPECT_TRUE(log.contains("Default Audio Clip is required for SoundManager ", LogLevel::Warning));
  EXPECT_EQ(audio().voiceCount(), 0);
  sm->setDefaultBGClip(music);
  sm->Play();
  EXPECT_EQ(audio().starts("MainMenuClip"), 1);
  EXPECT_EQ(sm->DefaultBGClip(), music);
}

// The manager keeps its own volume next to the player's. A given 2.5 is kept as 2.5 but applied as
// 1, -1 becomes 0 in both places, and 0.4 passes through unchanged.
TEST_F(SoundTest, VolumesAreKeptAsGivenAboveZeroAndCappedOnThePlayers) {
  SoundManager* sm = SoundManager::Instance();
  // Before a setter runs, this getter reads the manager's own field and not a player's volume,
  // which is why 0 here stands beside 1 on the background player.
  EXPECT_EQ(sm->effectsVolume(), 0.0f);
  EXPECT_EQ(sm->background()->volume(), 1.0f);
  struct Case {
    float given, kept, applied;
  };
  for (Case c : {Case{2.5f, 2.5f, 1.0f}, Case{-1.0f, 0.0f, 0.0f}, Case{0.4f, 0.4f, 0.4f}}) {
    sm->setEffectsVolume(c.given);
    sm->setMusicVolume(c.given);
    EXPECT_FLOAT_EQ(sm->effectsVolume(), c.kept) << c.given;
    EXPECT_FLOAT_EQ(sm->musicVolume(), c.kept) << c.given;
    EXPECT_FLOAT_EQ(sm->foreground()->volume(), c.applied) << c.given;
    EXPECT_FLOAT_EQ(sm->background()->volume(), c.applied) << c.given;
  }
}

TEST_F(SoundTest, TheStoredFlagIsReadAtTheNextRun) {
  SoundManager* sm = SoundManager::Instance();
  sm->Pause();
  sm->PersistSetting();
  // Removing the holder and then clearing the static state imitates a restart. The settings store
  // stays installed, so the new manager can get the flag only from there.
  DestroyImmediate(&sm->gameObject());
  SoundManager::ResetForNewRun();
  EXPECT_FALSE(SoundManager::Instance()->EffectsEnabled());
}

// --- The clip table -------------------------------------------------------------------

TEST_F(SoundTest, TheFirstLiveTableRegistersAndALaterOneIsKeptAcrossLoadsInstead) {
  EXPECT_EQ(AudioClipsSource::Clip(&AudioClipsSource::Horn), nullptr) << "no table: no clips";
  auto* first = GameObject::Create("Clips")->AddComponent<AudioClipsSource>();
  first->Horn = horn;
  auto* second = GameObject::Create("Clips2")->AddComponent<AudioClipsSource>();
  // The later table does not replace the first, but its object is made persistent, so it survives
  // the scene change below.
  second->Horn = scan;
  EXPECT_EQ(AudioClipsSource::Instance.get(), first);
  EXPECT_FALSE(first->gameObject().persistent());
  EXPECT_TRUE(second->gameObject().persistent());
  EXPECT_EQ(AudioClipsSource::Clip(&AudioClipsSource::Horn), horn);

  // The load takes the first table with it. The surviving second table is not promoted, so the
  // instance stays empty until a new table is added.
  rt.loadSceneNow("B");
  EXPECT_FALSE(AudioClipsSource::Instance) << "the first table ended with its scene";
  auto* third = GameObject::Create("Clips3")->AddComponent<AudioClipsSource>();
  EXPECT_EQ(AudioClipsSource::Instance.get(), third);
}

// Sfx looks the clip up in the live table at each call, so without a table there is nothing to
// play and the call does nothing.
TEST_F(SoundTest, SfxPlaysTheLiveTablesClipAndSkipsWithoutATable) {
  Sfx::Play(&AudioClipsSource::SwitchOnOff);
  EXPECT_TRUE(audio().log().empty());
  auto* table = GameObject::Create("Clips")->AddComponent<AudioClipsSource>();
  table->UseLibraryClips();
  Sfx::Play(&AudioClipsSource::SwitchOnOff);
  Sfx::Play(&AudioClipsSource::CarGasFilling);
  EXPECT_EQ(audio().starts("SwitchOnOff"), 1);
  // Only the gas clip is named, yet the switch sound ends too, because stopping an effect silences
  // the whole foreground player.
  Sfx::Stop(&AudioClipsSource::CarGasFilling);
  EXPECT_EQ(audio().voiceCount(), 0);
}

TEST_F(SoundTest, LibraryClipsFillEveryFieldWithTheClipOfItsName) {
  auto* table = GameObject::Create("Clips")->AddComponent<AudioClipsSource>();
  table->UseLibraryClips();
  // Pairs each clip name with a pointer to its member, so one loop can check them all. A field
  // added to the table is covered only once it has a row here.
  const std::pair<const char*, AudioClipsSource::ClipField> fields[] = {
      {"MainMenuClip", &AudioClipsSource::MainMenuClip}, {"GenericButtonClip", &AudioClipsSource::GenericButtonClip},
      {"ComputerClip", &AudioClipsSource::ComputerClip}, {"BarCodePickclip", &AudioClipsSource::BarCodePickclip},
      {"CarGasFilling", &AudioClipsSource::CarGasFilling}, {"LevelSuccessClip", &AudioClipsSource::LevelSuccessClip},
      {"Horn", &AudioClipsSource::Horn}, {"ScanClip", &AudioClipsSource::ScanClip},
      {"SwitchOnOff", &AudioClipsSource::SwitchOnOff}, {"TapOpen", &AudioClipsSource::TapOpen},
      {"TrashPick", &AudioClipsSource::TrashPick}, {"Water", &AudioClipsSource::Water},
      {"MaleThankyou", &AudioClipsSource::MaleThankyou}, {"FemaleThankyou", &AudioClipsSource::FemaleThankyou},
  };
  for (auto& [name, field] : fields) {
    // An ASSERT, because the lines below read through the pointer and a null clip has to end the
    // test first.
    ASSERT_NE(table->*field, nullptr) << name;
    EXPECT_EQ((table->*field)->name(), name);
    EXPECT_GT((table->*field)->sampleCount(), 0u) << name;
  }
}

}  // namespace
