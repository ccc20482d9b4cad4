// Sources and the audio service: overlapping one-shots, stop-all, enable switch, loops,
// real-time ends, volumes, the record and backend hand-over.
#include <algorithm>

#include "tests/engine/audio/audio_fixture.h"

using namespace engine;
using audio::AudioEvent;
using audio_test::AudioTest;
using audio_test::clipOf;
using audio_test::MixerProbe;

namespace {
// Plays clips through two sources, effects and music, and checks the result from both ends. A
// source hands its sounds to the audio system as voices; the system writes starts, stops and ends
// to its log and passes the voices to the backend, here a probe that lists what is playing,
// started and stopped. Voices run out as the runtime is stepped, so a test starts its sounds first
// and then moves the clock. Stopped names are sorted before comparison where their order is not
// part of the promise.
std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}
// Counts over the whole log, whatever the clip, so starts or stops from a test's preparation count
// too unless the log is cleared first.
int countKind(const audio::AudioSystem& s, AudioEvent::Kind kind) {
  return static_cast<int>(std::count_if(s.log().begin(), s.log().end(), [&](const AudioEvent& e) { return e.kind == kind; }));
}
}  // namespace

TEST_F(AudioTest, OneShotsRequestedInOneFrameBothSound) {
  // Moves the clock off zero, so that the start time checked below cannot pass by being a default
  // 0.
  rt.step(0.1f);
  effects->PlayOneShot(clipOf("Horn", 0.5));
  effects->PlayOneShot(clipOf("SwitchOnOff", 0.2));
  EXPECT_EQ(system().starts("Horn"), 1);
  EXPECT_EQ(system().starts("SwitchOnOff"), 1);
  EXPECT_EQ(mixer.playing.size(), 2u) << "the second one-shot must not cut the first";
  const AudioEvent& e = system().log().front();
  EXPECT_EQ(e.object, "SoundManager");
  EXPECT_TRUE(e.oneShot);
  EXPECT_FALSE(e.loop);
  EXPECT_FLOAT_EQ(e.volume, 1.0f);
  EXPECT_DOUBLE_EQ(e.realTime, 0.1);

  // Four frames of 0.05 s bring the clock to 0.3 s. The 0.2 s click started at 0.1 s and is due
  // exactly now; the horn lasts until 0.6 s.
  rt.runFor(0.2, 0.05f);  // 0.2 s after the start: the click is over, the horn is not
  EXPECT_EQ(system().voiceCount(), 1);
  EXPECT_TRUE(effects->isPlaying());
  rt.runFor(0.3, 0.05f);
  EXPECT_FALSE(effects->isPlaying());
  EXPECT_TRUE(mixer.playing.empty());
  EXPECT_TRUE(mixer.stopped.empty()) << "clips that ran out end, they are not stopped";
}

TEST_F(AudioTest, StopOnTheEffectsSourceSilencesEveryForegroundSound) {
  effects->setClip(clipOf("CarGasFilling", 2.0));
  effects->setLoop(true);
  effects->Play();
  effects->PlayOneShot(clipOf("Horn", 0.5));
  effects->PlayOneShot(clipOf("ScanClip", 0.2));
  music->setClip(clipOf("MainMenuClip", 4.0));
  music->setLoop(true);
  music->Play();
  rt.step(0.1f);
  // Drops the start events, so what is counted below comes from Stop alone.
  system().clearLog();

  effects->Stop();
  EXPECT_FALSE(effects->isPlaying());
  // The main voice and both one-shots are reported separately, one stop for each voice.
  EXPECT_EQ(sorted(mixer.stopped), (std::vector<std::string>{"CarGasFilling", "Horn", "ScanClip"}));
  EXPECT_EQ(countKind(system(), AudioEvent::Kind::Stop), 3);
  EXPECT_TRUE(music->isPlaying()) << "stopping the effects leaves the music alone";
  ASSERT_EQ(mixer.playing.size(), 1u);
  EXPECT_EQ(mixer.playing.begin()->second.clip, "MainMenuClip");

  effects->PlayOneShot(clipOf("Horn", 0.5));
  EXPECT_TRUE(effects->isPlaying()) << "a stopped source plays again";
}

TEST_F(AudioTest, StopAfterAOneShotRanOutRecordsItsEndNotAStop) {
  effects->PlayOneShot(clipOf("ScanClip", 0.2));
  // The clip was due to end at 0.2 s, so by 0.3 s Stop has nothing left to cut off and must not
  // report a stop to the backend.
  rt.runFor(0.3, 0.1f);
  effects->Stop();  // the voice is over, whether or not the frame's sweep has seen it
  EXPECT_EQ(countKind(system(), AudioEvent::Kind::End), 1);
  EXPECT_EQ(countKind(system(), AudioEvent::Kind::Stop), 0);
  EXPECT_TRUE(mixer.stopped.empty());
}

TEST_F(AudioTest, ADisabledSourceMakesNoSound) {
  effects->setEnabled(false);
  effects->PlayOneShot(clipOf("Horn", 0.5));
  effects->setClip(clipOf("Water", 3.0));
  effects->Play();
  // The effects source was silenced through its own switch. Here the music source stays enabled
  // and its object goes inactive instead, which must have the same effect.
  holder->SetActive(false);
  music->setClip(clipOf("MainMenuClip", 4.0));
  music->Play();
  EXPECT_FALSE(effects->isPlaying());
  EXPECT_FALSE(music->isPlaying()) << "a source on an inactive object is silent too";
  EXPECT_TRUE(system().log().empty());
  EXPECT_TRUE(mixer.started.empty());
}

TEST_F(AudioTest, DisablingSilencesAndEnablingAgainResumesTheClip) {
  music->setClip(clipOf("MainMenuClip", 4.0));
  music->setLoop(true);
  music->Play();
  effects->PlayOneShot(clipOf("Horn", 0.5));
  music->setEnabled(false);
  effects->setEnabled(false);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_FALSE(effects->isPlaying());
  EXPECT_TRUE(mixer.playing.empty());

  music->setEnabled(true);
  effects->setEnabled(true);
  EXPECT_TRUE(music->isPlaying()) << "play-on-awake restarts a source's clip when it is enabled";
  EXPECT_FALSE(effects->isPlaying()) << "one-shots are not brought back, and this source has no clip";
  // One start from Play and one from enabling the source again.
  EXPECT_EQ(system().starts("MainMenuClip"), 2);

  // Without this flag, enabling leaves the source silent even though its clip and loop setting are
  // still there.
  music->playOnAwake = false;
  music->setEnabled(false);
  music->setEnabled(true);
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioTest, ALoopOutlastsItsClipWhileAOneShotEndsWithIt) {
  music->setClip(clipOf("CarEngine", 0.5));
  music->setLoop(true);
  music->Play();
  effects->setClip(clipOf("TapOpen", 0.5));
  effects->Play();  // a main voice without loop ends like a one-shot
  // A one-shot on a looping source does not inherit the loop. It runs out at 0.5 s while the main
  // voice of the same source goes on.
  music->PlayOneShot(clipOf("Horn", 0.5));

  rt.runFor(0.4, 0.1f);
  EXPECT_TRUE(effects->isPlaying());
  EXPECT_NEAR(effects->time(), 0.4f, 1e-6);
  rt.runFor(0.1, 0.1f);  // 0.5 s: both plain voices are over, the loop goes round
  EXPECT_FALSE(effects->isPlaying());
  // The position reads 0 once the main voice is over, rather than staying at the clip's length.
  EXPECT_FLOAT_EQ(effects->time(), 0.0f);
  rt.runFor(0.7, 0.1f);
  EXPECT_TRUE(music->isPlaying());
  // The clock stands at 0.4 + 0.1 + 0.7 = 1.2 s. Two full rounds of 0.5 s leave 0.2 s.
  EXPECT_NEAR(music->time(), 0.2f, 1e-6) << "a loop's position wraps at its clip's length";
  EXPECT_EQ(system().voiceCount(), 1);
  // The two ends are TapOpen and Horn; a loop going round records no end.
  EXPECT_EQ(countKind(system(), AudioEvent::Kind::End), 2);
  ASSERT_EQ(mixer.playing.size(), 1u);
  EXPECT_TRUE(mixer.playing.begin()->second.loop);
}

TEST_F(AudioTest, SoundsRunOnRealTimeThroughAPause) {
  Time::setTimeScale(0);
  effects->PlayOneShot(clipOf("LevelSuccessClip", 0.3));
  rt.runFor(0.2, 0.1f);
  EXPECT_TRUE(effects->isPlaying());
  // 0.4 s of real time have now passed, more than the clip's 0.3 s.
  rt.runFor(0.2, 0.1f);
  EXPECT_FALSE(effects->isPlaying()) << "game time stood still, the sound did not";
  EXPECT_EQ(rt.clock().gameNow, 0);
}

TEST_F(AudioTest, VolumeAndMuteReachEveryVoiceOfTheSource) {
  effects->setVolume(0.5f);
  effects->setClip(clipOf("Water", 3.0));
  effects->setLoop(true);
  effects->Play();
  // The last argument scales this shot alone and is multiplied by the source's volume: 0.5 * 0.5 =
  // 0.25.
  effects->PlayOneShot(clipOf("Horn", 0.5), 0.5f);
  // The values come in the iteration order of mixer.playing; the expectations put the main voice,
  // started first, ahead of the one-shot.
  auto volumes = [&] {
    std::vector<float> v;
    for (auto& [id, p] : mixer.playing) v.push_back(p.volume);
    return v;
  };
  EXPECT_EQ(volumes(), (std::vector<float>{0.5f, 0.25f}));

  // Volume is held between 0 and 1. A request for 2 becomes 1, and the one-shot keeps its own
  // factor: 1 * 0.5 = 0.5.
  effects->setVolume(2.0f);
  EXPECT_FLOAT_EQ(effects->volume(), 1.0f);
  EXPECT_EQ(volumes(), (std::vector<float>{1.0f, 0.5f}));
  effects->setMute(true);
  EXPECT_EQ(volumes(), (std::vector<float>{0.0f, 0.0f}));
  EXPECT_TRUE(effects->isPlaying()) << "a muted source still plays";
  // Mute is lifted first, so the zeros that follow can come only from the negative volume being
  // raised to 0.
  effects->setMute(false);
  effects->setVolume(-1.0f);
  EXPECT_EQ(volumes(), (std::vector<float>{0.0f, 0.0f}));
}

TEST_F(AudioTest, PlayRestartsTheMainVoiceAndLeavesOneShotsSounding) {
  effects->setClip(clipOf("CarGasFilling", 1.0));
  effects->Play();
  effects->PlayOneShot(clipOf("Horn", 1.0));
  rt.runFor(0.5, 0.1f);
  effects->Play();
  EXPECT_EQ(system().starts("CarGasFilling"), 2);
  // The first run was cut off at 0.5 s of its 1.0 s, so it is recorded as a stop and not as an
  // end.
  EXPECT_EQ(system().stops("CarGasFilling"), 1);
  EXPECT_EQ(system().voiceCount(), 2);
  EXPECT_FLOAT_EQ(effects->time(), 0.0f);
  rt.runFor(0.6, 0.1f);  // the horn is over; the restarted clip runs to 1.5 s
  EXPECT_TRUE(effects->isPlaying());
  EXPECT_EQ(system().voiceCount(), 1);
}

TEST_F(AudioTest, AHolderKeptAcrossScenesKeepsItsMusicWhileSceneSoundsEnd) {
  // The scene builder fills this in during the load. The object dies with its scene, so the
  // pointer must not be used after MainMenu is loaded.
  AudioSource* local = nullptr;
  rt.registerScene("Station", [&] { local = GameObject::Create("Pump")->AddComponent<AudioSource>(); });
  rt.registerScene("MainMenu", [] {});
  DontDestroyOnLoad(holder);
  rt.loadSceneNow("Station");
  local->setClip(clipOf("CarGasFilling", 2.0));
  local->setLoop(true);
  local->Play();
  music->setClip(clipOf("MainMenuClip", 4.0));
  music->setLoop(true);
  music->Play();
  rt.step(0.1f);

  rt.loadSceneNow("MainMenu");
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(mixer.stopped, (std::vector<std::string>{"CarGasFilling"}));
  Destroy(holder);
  // Destroy takes effect at the end of a frame, so the music goes silent only after this step.
  rt.step(0.1f);
  EXPECT_TRUE(mixer.playing.empty());
  EXPECT_EQ(system().voiceCount(), 0);
}

TEST_F(AudioTest, MissingClipsAreSkipped) {
  LogCapture log;
  effects->PlayOneShot(nullptr);
  // This must leave no event, just like the null one-shot above, and it must not crash.
  effects->Play();  // no clip set
  EXPECT_TRUE(log.contains("PlayOneShot was given no clip", LogLevel::Warning));
  EXPECT_TRUE(system().log().empty());
  EXPECT_FALSE(effects->isPlaying());
}

TEST_F(AudioTest, TheRecordKeepsTheLatestEvents) {
  auto click = clipOf("SwitchOnOff", 0.05);
  const int plays = static_cast<int>(audio::AudioSystem::kLogCapacity) + 40;
  // No time passes in the loop, so no clip ends and each play adds one start event. That makes the
  // overflow exactly 40. The last play has its own volume, so it can be recognised at the back of
  // the log.
  for (int i = 0; i < plays; ++i) effects->PlayOneShot(click, i == plays - 1 ? 0.5f : 1.0f);
  EXPECT_EQ(system().log().size(), audio::AudioSystem::kLogCapacity);
  EXPECT_EQ(system().droppedEvents(), 40u);
  EXPECT_FLOAT_EQ(system().log().back().volume, 0.5f) << "the oldest events go first";
}

TEST_F(AudioTest, ANewBackendTakesOverTheLoopsStillSounding) {
  music->setClip(clipOf("MainMenuClip", 4.0));
  music->setLoop(true);
  music->setVolume(0.8f);
  music->Play();
  effects->PlayOneShot(clipOf("Horn", 0.5));
  {
    MixerProbe other;
    system().setBackend(&other);
    EXPECT_TRUE(mixer.playing.empty()) << "the old device is silenced";
    // Just the loop moves over. The horn is a one-shot and is dropped with the old device.
    ASSERT_EQ(other.playing.size(), 1u);
    EXPECT_EQ(other.playing.begin()->second.clip, "MainMenuClip");
    EXPECT_FLOAT_EQ(other.playing.begin()->second.volume, 0.8f);
    // The system holds a plain pointer to the probe, so it has to let go before the probe leaves
    // its scope.
    system().setBackend(nullptr);
    EXPECT_TRUE(other.playing.empty());
  }
  // Silent, the game still keeps time and record.
  effects->PlayOneShot(clipOf("ScanClip", 0.2));
  EXPECT_EQ(system().starts("ScanClip"), 1);
  EXPECT_TRUE(effects->isPlaying());
}

TEST(AudioSystemLife, TheBackendIsDetachedWhenTheRuntimeEnds) {
  // Declared outside the runtime's block, so it outlives the runtime and can still be read once
  // everything has shut down.
  MixerProbe mixer;
  {
    Runtime rt;
    rt.service<audio::AudioSystem>().setBackend(&mixer);
    auto* src = GameObject::Create("Car")->AddComponent<AudioSource>();
    src->setClip(clipOf("CarEngine", 1.0));
    src->setLoop(true);
    src->Play();
    rt.step(0.1f);
  }
  EXPECT_EQ(mixer.detached, 1);
  EXPECT_EQ(mixer.stopped, (std::vector<std::string>{"CarEngine"})) << "sources stop as their objects end";
}
