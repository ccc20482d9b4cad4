// The SDL_mixer device on SDL's dummy driver: it opens without hardware, plays overlapping
// one-shots and loops on their own channels, stops them, converts each clip once, and a
// missing driver leaves the game running silent.
#include <gtest/gtest.h>

#include <cstdlib>

#include "desktop/audio/sdl_audio.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"

using namespace engine;

namespace {

// These tests play sounds through an AudioSource and check two views of the result: the device's
// own counts of channels and converted clips, and what the engine believes is playing. The fixture
// picks SDL's dummy driver, opens the device and makes one source; opening also installs the
// device as the backend of the runtime's audio system. The last test does without the fixture,
// because it needs an open that fails.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!device.open()) GTEST_SKIP() << "SDL cannot start even its dummy audio driver here";
    source = GameObject::Create("SoundManager")->AddComponent<AudioSource>();
  }
  void TearDown() override { device.close(); }

  Runtime rt;  // made first so that open() installs into its audio system
  // Declared after rt, so it is destroyed first, while the audio system it installed itself into
  // still exists.
  desktop::SdlAudio device;
  AudioSource* source = nullptr;
};

}  // namespace

TEST_F(SdlAudioTest, OpensAndBecomesTheRuntimesBackend) {
  EXPECT_TRUE(device.isOpen());
  EXPECT_EQ(rt.service<audio::AudioSystem>().backend(), &device);
}

TEST_F(SdlAudioTest, OneShotsOverlapAndStopSilencesThemAll) {
  source->setClip(audio::Clips::get("CarGasFilling"));
  source->setLoop(true);
  source->Play();
  source->PlayOneShot(audio::Clips::get("Horn"));
  source->PlayOneShot(audio::Clips::get("Horn"));
  // The loop and the two horns make 1 + 2 = 3 voices, but only two different clips.
  EXPECT_EQ(device.channelsPlaying(), 3) << "each voice on a channel of its own";
  EXPECT_EQ(device.convertedClips(), 2u) << "a clip is converted once however often it plays";

  source->setVolume(0.3f);
  source->Stop();
  EXPECT_EQ(device.channelsPlaying(), 0);
}

TEST_F(SdlAudioTest, ClosingHandsTheGameBackToSilence) {
  source->setClip(audio::Clips::get("Water"));
  source->setLoop(true);
  source->Play();
  device.close();
  EXPECT_FALSE(device.isOpen());
  EXPECT_EQ(rt.service<audio::AudioSystem>().backend(), nullptr);
  EXPECT_TRUE(source->isPlaying()) << "the game's view of its sounds does not depend on a device";
  rt.step(0.1f);

  ASSERT_TRUE(device.open());
  EXPECT_EQ(device.channelsPlaying(), 1) << "a loop still sounding moves to the reopened device";
}

TEST(SdlAudioNoDevice, OpeningFailsWithALogLineAndTheGameGoesOn) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Runtime rt;
  desktop::SdlAudio device;
  LogCapture log;
  EXPECT_FALSE(device.open());
  EXPECT_TRUE(log.contains("the game plays silent", LogLevel::Warning));
  auto* src = GameObject::Create("SoundManager")->AddComponent<AudioSource>();
  src->PlayOneShot(audio::Clips::get("Horn"));
  // The start is counted although no backend was installed.
  EXPECT_EQ(rt.service<audio::AudioSystem>().starts("Horn"), 1);
  rt.step(0.1f);
  // The environment belongs to the whole process, so later tests would otherwise inherit the bad
  // driver name.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}
