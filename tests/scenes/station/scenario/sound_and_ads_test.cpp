// The station's sound and its interstitial countdown, on the real scene.
#include "station_fixture.h"

namespace station_test {
namespace {

using StationSoundTest = StationTest;

TEST_F(StationSoundTest, TheStationSwitchesMusicOffButPlaysEffects) {
  SoundManager* sm = SoundManager::Instance();
  sm->PlayBackgroundMusic(audio::Clips::get("MainMenuClip"));
  // Makes sure music is really playing beforehand, or the silence checked after the load would
  // prove nothing.
  ASSERT_TRUE(sm->background()->isPlaying());
  load({{"FirstAnimation", 1}});
  EXPECT_FALSE(sm->MusicEnabled());
  EXPECT_FALSE(sm->background()->isPlaying());
  handler().TaskCompleteImgshow();
  EXPECT_EQ(audio().starts("LevelSuccessClip"), 1);
}

TEST_F(StationSoundTest, EffectsStoredOffStartNothingAndStopEffectSilencesAll) {
  // This setting is stored as text, so it cannot go through load's int presets.
  store->SetString("sounds_settings_key", "False");
  load({{"FirstAnimation", 1}});
  handler().TaskCompleteImgshow();
  EXPECT_EQ(audio().voiceCount(), 0);

  SoundManager::Instance()->setEffectsEnabled(true);
  handler().TaskCompleteImgshow();
  Sfx::Play(&AudioClipsSource::CarGasFilling);
  EXPECT_EQ(audio().voiceCount(), 2);
  // Water was not started here, yet the count falls from 2 to 0: stopping one effect silences the
  // success sound and the gas filling as well.
  Sfx::Stop(&AudioClipsSource::Water);
  EXPECT_EQ(audio().voiceCount(), 0);
}

class CountdownTest : public StationTest {
 protected:
  void SetUp() override { load({{"FirstAnimation", 1}}); }
  // Read without the colour tags, so the digit can be compared as plain text.
  std::string shownText() const { return AdsManager::instance->AD.front()->plainText(); }
  int requests() { return ads().interstitialRequests(); }
};

TEST_F(CountdownTest, CountsDownFromFourAtOneSecondStepsThenAsksForTheInterstitial) {
  AdsManager& m = *AdsManager::instance;
  ASSERT_EQ(m.AD.front().get(), find("AdCountdownText")->GetComponent<ui::Text>());
  // Taken from the manager, so the test follows whatever gap is set there.
  const double gap = m.time;
  run(gap - 0.1);
  EXPECT_EQ(shownText(), "");
  // Brings the clock to 0.05 s past the gap. That margin is kept through the loop: for n = 3 the
  // text still reads 4 at gap + 0.95 s and has changed to 3 at gap + 1.05 s.
  run(0.15);
  EXPECT_EQ(m.AD.front()->text, "Ad Will be Shown In <color=red>4</color> Sec");
  for (int n : {3, 2, 1}) {
    run(0.9);
    EXPECT_EQ(shownText(), "Ad Will be Shown In " + std::to_string(n + 1) + " Sec");
    run(0.1);
    EXPECT_EQ(shownText(), "Ad Will be Shown In " + std::to_string(n) + " Sec");
    EXPECT_EQ(m.timer, n);
  }
  EXPECT_EQ(requests(), 0);
  // Ends at gap + 4.05 s, so the 1 also stays up for its full second before the request goes out.
  run(1.0);
  EXPECT_EQ(m.timer, 0);
  EXPECT_EQ(requests(), 1);
  EXPECT_EQ(shownText(), "") << "cleared right after the request";

  // And again after the same gap.
  run(gap);
  EXPECT_EQ(shownText(), "Ad Will be Shown In 4 Sec");
  run(4.0);
  EXPECT_EQ(requests(), 2);
}

TEST_F(CountdownTest, APauseFreezesTheCountdown) {
  // One second into the countdown, just after 4 has changed to 3.
  run(AdsManager::instance->time + 1.05);
  ASSERT_EQ(shownText(), "Ad Will be Shown In 3 Sec");
  Time::setTimeScale(0);
  // Ten unpaused seconds would outlast the whole four-second countdown, so an unchanged 3 and no
  // request show that it stood still.
  run(10);
  EXPECT_EQ(shownText(), "Ad Will be Shown In 3 Sec");
  EXPECT_EQ(requests(), 0);
  Time::setTimeScale(1);
  run(1.0);
  EXPECT_EQ(shownText(), "Ad Will be Shown In 2 Sec");
}

TEST_F(CountdownTest, WithNoNetworkARewardedRequestChangesNothingSaved) {
  auto before = store->entries();
  ads().adId = 5;
  ads().ShowRewardedVideoMediation();
  // Leaves a second of frames in which a reward could still arrive before the store is compared.
  run(1);
  EXPECT_EQ(store->entries().size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(store->entries()[i].first, before[i].first);
  EXPECT_EQ(ads().adId, 5) << "no reward came, so the route stays pending";
}

}  // namespace
}  // namespace station_test
