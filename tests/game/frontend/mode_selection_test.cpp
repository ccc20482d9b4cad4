// The mode choice, its video unlock and the way on; the station's day and night looks.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/render_settings.h"
#include "game/frontend/mode_selection_handler.h"
#include "game/frontend/weather_manager.h"
#include "tests/game/frontend/frontend_fixture.h"

namespace fronttest {
namespace {

// Builds the mode screen and the weather component by hand on the shared frontend fixture, then
// checks widgets, ads, sounds and stored keys. The two halves meet in the stored number
// "WeatherSelect": the screen writes it when the player goes on, and the weather component turns
// it into skybox, ambient light, fog and sun angle on its first frame. Instances are claimed while
// a component is added, but the wired fields are filled in after that, so a test that looks at
// started state must build first and step second.
class ModeSelectionTest : public FrontendTest {
 protected:
  ModeSelectionHandler* buildScreen() {
    clipTable();
    modes = GameObject::Create("ModeSelectionHandler")->AddComponent<ModeSelectionHandler>();
    modes->SelectedImages = {widget("DaySelected"), widget("NightSelected", false)};
    modes->videoBtn = widget("VideoButton");
    modes->videoText = text("VideoText");
    return modes;
  }
  // Plays the part of a finished video: it sets the same id that watchVideo leaves in adId and
  // then reports completion, so the unlock count moves without an ad being shown.
  void reward() {
    ads().adId = 7;
    ads().RewardedVideoComplete();
  }
  ModeSelectionHandler* modes = nullptr;
};

TEST_F(ModeSelectionTest, FreshInstallAsksForTwoVideos) {
  buildScreen();
  rt.step(1.0f / 60);
  EXPECT_EQ(modes->videoText->text, "WATCH 2 VIDEOS TO UNLOCK");
  EXPECT_TRUE(modes->videoBtn->activeSelf());
  EXPECT_TRUE(ads().topBannerShown());
  EXPECT_FALSE(ads().bigBannerShown());
}

// The count moves on the completion report, not on the button press: watchVideo alone leaves it at
// 0, two reports take it to 1 and then 2, and at 2 the button goes.
TEST_F(ModeSelectionTest, TwoRewardsUnlockForGoodAndUnshownVideosChangeNothing) {
  buildScreen();
  rt.step(1.0f / 60);
  modes->watchVideo();
  EXPECT_EQ(ads().adId, 7);
  // Half a second of frames leaves room for a late reward before the count is read.
  rt.stepFrames(5, 0.1f);
  EXPECT_EQ(Prefs::GetInt("weathervideounlock"), 0) << "no video ready: no reward";

  reward();
  EXPECT_EQ(Prefs::GetInt("weathervideounlock"), 1);
  EXPECT_EQ(modes->videoText->text, "WATCH VIDEO TO UNLOCK");
  EXPECT_TRUE(modes->videoBtn->activeSelf());

  modes->watchVideo();
  reward();
  EXPECT_EQ(Prefs::GetInt("weathervideounlock"), 2);
  EXPECT_FALSE(modes->videoBtn->activeSelf());

  // A later visit: a new screen reads the count and hides the button at once.
  Destroy(&modes->gameObject());
  // The button is an object of its own, so destroying the handler's object does not remove it. The
  // new screen then gets a new button and can learn the count only from the stored key.
  Destroy(modes->videoBtn.get());
  rt.step(1.0f / 60);
  buildScreen();
  rt.step(1.0f / 60);
  EXPECT_FALSE(modes->videoBtn->activeSelf());
  EXPECT_EQ(modes->videoText->text, "WATCH VIDEO TO UNLOCK");
}

TEST_F(ModeSelectionTest, ACountBeyondTheTotalKeepsTheButton) {
  Prefs::SetInt("weathervideounlock", 3);
  buildScreen();
  rt.step(1.0f / 60);
  EXPECT_EQ(modes->videoText->text, "WATCH VIDEO TO UNLOCK");
  EXPECT_TRUE(modes->videoBtn->activeSelf());
}

// With nothing chosen the mode stays 0, and Next writes that over the stored 1, so the earlier
// visit's choice is not carried on.
TEST_F(ModeSelectionTest, NextWithoutAChoiceStoresDayAndHandsOverToTheStation) {
  rt.registerScene("Loading", [] {});
  Prefs::SetInt("WeatherSelect", 1);  // the last visit was at night
  buildScreen();
  rt.step(1.0f / 60);
  modes->Next();
  EXPECT_EQ(Prefs::GetInt("WeatherSelect"), 0);
  EXPECT_EQ(Prefs::GetString("NextSceneName"), "GamePlayLoading");
  EXPECT_FALSE(ads().topBannerShown());
  EXPECT_EQ(audio().starts("GenericButtonClip"), 1);
  // Next only asks for the scene; the change is visible after the following step.
  rt.step(1.0f / 60);
  EXPECT_EQ(rt.activeSceneName(), "Loading");
}

TEST_F(ModeSelectionTest, BackHandsOverToTheMenu) {
  rt.registerScene("Loading", [] {});
  buildScreen();
  rt.step(1.0f / 60);
  modes->WeatherBack();
  EXPECT_EQ(Prefs::GetString("NextSceneName"), "MainMenuLoading");
  EXPECT_FALSE(ads().topBannerShown());
  rt.step(1.0f / 60);
  EXPECT_EQ(rt.activeSceneName(), "Loading");
}

TEST_F(ModeSelectionTest, ChoosingMovesTheHighlightAndGrowsItOnRealTime) {
  buildScreen();
  rt.step(1.0f / 60);
  GameObject* day = modes->SelectedImages[0].get();
  GameObject* night = modes->SelectedImages[1].get();
  // Game time stands still from here, so growth driven by scaled time would never leave the
  // resting size. The scale is restored before the test ends.
  Time::setTimeScale(0);
  modes->ModeSelection(1);
  EXPECT_EQ(modes->selectedMode, 1);
  EXPECT_FALSE(day->activeSelf());
  EXPECT_TRUE(night->activeSelf());
  rt.runFor(0.5, 1.0f / 60);
  EXPECT_NEAR(night->transform().localScale().x, 1.1f, 1e-4);

  // Choosing it again shows it again and replays the growth from its resting size.
  modes->ModeSelection(1);
  EXPECT_TRUE(night->activeSelf());
  // Looks at the replay part of the way through: if the second choice had left the size alone, it
  // would still read 1.1 here.
  rt.runFor(0.1, 1.0f / 60);
  EXPECT_LT(night->transform().localScale().x, 1.1f);
  rt.runFor(0.4, 1.0f / 60);
  EXPECT_NEAR(night->transform().localScale().x, 1.1f, 1e-4);

  modes->ModeSelection(0);
  rt.runFor(1.1, 1.0f / 60);
  EXPECT_NEAR(night->transform().localScale().x, 1.0f, 1e-4) << "the hidden one is back at rest";
  EXPECT_NEAR(day->transform().localScale().x, 1.1f, 1e-4);
  Time::setTimeScale(1);
  // One click for each of the three ModeSelection calls, the repeated choice included.
  EXPECT_EQ(audio().starts("GenericButtonClip"), 3);
}

// No step is run, because the instance is claimed as the component is added and the second handler
// leaves it in place.
TEST_F(ModeSelectionTest, TheFirstHandlerKeepsTheInstance) {
  ModeSelectionHandler* first = buildScreen();
  GameObject::Create("Copy")->AddComponent<ModeSelectionHandler>();
  EXPECT_EQ(ModeSelectionHandler::Instance.get(), first);
}

// The station's look for the stored mode.
class WeatherTest : public FrontendTest {
 protected:
  WeatherManager* buildWeather() {
    sun = GameObject::Create("Directional Light");
    // Starts tilted 10 degrees upwards, well away from the day angle, so both a turn and the
    // absence of one can be seen.
    sun->transform().setEulerAngles({-10, 30, 0});
    weather = GameObject::Create("WeatherManager")->AddComponent<WeatherManager>();
    // The day opens with index 2 and its fog goes with that entry, so the list needs at least
    // three skies.
    for (int i = 0; i < 3; ++i)
      weather->DaySkyBox.push_back(Material::Sky("Day" + std::to_string(i), Color{0.2f, 0.5f, 0.9f, 1},
                                                 Color{0.8f, 0.9f, 1, 1}, Color{0.4f, 0.4f, 0.4f, 1}));
    weather->NightSkyBox = {Material::Sky("Night", Color{0.01f, 0.02f, 0.06f, 1}, Color{0.05f, 0.07f, 0.15f, 1},
                                          Color{0.02f, 0.02f, 0.03f, 1})};
    weather->Sunset = {Material::Sky("Sunset", Color{0.3f, 0.2f, 0.5f, 1}, Color{1, 0.5f, 0.2f, 1},
                                     Color{0.2f, 0.1f, 0.1f, 1})};
    weather->DirectionlLight = sun;
    return weather;
  }
  GameObject* sun = nullptr;
  WeatherManager* weather = nullptr;
};

TEST_F(WeatherTest, DayTurnsTheSunAndOpensWithTheThirdDaySkyWhiteLightAndFog) {
  buildWeather();
  // Set to the opposite of the expected result, so the check proves that the start switched fog
  // on.
  RenderSettings::setFog(false);
  rt.step(1.0f / 60);
  EXPECT_EQ(RenderSettings::skybox(), weather->DaySkyBox[2]);
  Color a = RenderSettings::ambientLight();
  EXPECT_EQ(a.r, 1.0f);
  EXPECT_EQ(a.g, 1.0f);
  EXPECT_EQ(a.b, 1.0f);
  EXPECT_TRUE(RenderSettings::fog());
  Quat expected = Quat::Euler(23.06f, 27.5f, -90.0f);
  Vec3 f = sun->transform().forward(), g = expected * Vec3::forward();
  EXPECT_NEAR(f.x, g.x, 1e-4);
  EXPECT_NEAR(f.y, g.y, 1e-4);
  EXPECT_NEAR(f.z, g.z, 1e-4);
  // For a pitch of 23.06 degrees the forward vector's y is -sin(23.06), about -0.39, which is
  // below the limit.
  EXPECT_LT(f.y, -0.3f) << "the day sun shines down from about 23 degrees up";
}

class NightModes : public WeatherTest, public ::testing::WithParamInterface<int> {};

// Only 0 means day: 2, -1 and 99 give the same sky, light and fog as 1.
TEST_P(NightModes, EveryOtherModeIsTheSameNight) {
  Prefs::SetInt("WeatherSelect", GetParam());
  buildWeather();
  Quat before = sun->transform().rotation();
  RenderSettings::setFog(true);
  rt.step(1.0f / 60);
  EXPECT_EQ(RenderSettings::skybox(), weather->NightSkyBox[0]);
  EXPECT_FLOAT_EQ(RenderSettings::ambientLight().r, 0.5f);
  EXPECT_FLOAT_EQ(RenderSettings::ambientLight().g, 0.5f);
  EXPECT_FLOAT_EQ(RenderSettings::ambientLight().b, 0.5f);
  EXPECT_FALSE(RenderSettings::fog());
  Quat after = sun->transform().rotation();
  EXPECT_FLOAT_EQ(after.x, before.x);
  EXPECT_FLOAT_EQ(after.w, before.w) << "the sun is left as the scene placed it";
}

INSTANTIATE_TEST_SUITE_P(Modes, NightModes, ::testing::Values(1, 2, -1, 99));

// The looks are sampled about 149, 151, 181, 331 and 361 seconds after ChangeWeather starts. The
// mode number changes only when full night or full day arrives, so during both twilights it still
// holds the old value.
TEST_F(WeatherTest, TheCycleGoesThroughSunsetToNightAndBackToDay) {
  buildWeather();
  rt.step(1.0f / 60);
  weather->CallMethod("ChangeWeather");
  rt.runFor(149.0, 0.5f);
  EXPECT_EQ(RenderSettings::skybox(), weather->DaySkyBox[2]);
  rt.runFor(2.0, 0.5f);
  EXPECT_EQ(RenderSettings::skybox(), weather->Sunset[0]);
  EXPECT_FALSE(RenderSettings::fog());
  EXPECT_FLOAT_EQ(RenderSettings::ambientLight().r, 1.0f);
  rt.runFor(30.0, 0.5f);
  EXPECT_EQ(RenderSettings::skybox(), weather->NightSkyBox[0]);
  EXPECT_FLOAT_EQ(RenderSettings::ambientLight().r, 0.5f);
  EXPECT_EQ(weather->weather, 1);
  rt.runFor(150.0, 0.5f);
  // Twilight towards day: one of the day skies, fog only with the third.
  auto& days = weather->DaySkyBox;
  auto twilight = RenderSettings::skybox();
  ASSERT_NE(std::find(days.begin(), days.end(), twilight), days.end());
  // The twilight's sky may be any entry of the list, so the expected fog is worked out from the
  // pick. It is kept for the later check because the day's own sky need not be the same entry.
  bool fog = twilight == days[2];
  EXPECT_EQ(RenderSettings::fog(), fog);
  EXPECT_EQ(weather->weather, 1);
  rt.runFor(30.0, 0.5f);
  EXPECT_EQ(weather->weather, 0);
  EXPECT_NE(std::find(days.begin(), days.end(), RenderSettings::skybox()), days.end());
  EXPECT_EQ(RenderSettings::fog(), fog) << "the day keeps the fog of the twilight's pick";
  EXPECT_FLOAT_EQ(RenderSettings::ambientLight().r, 1.0f);
}

}  // namespace
}  // namespace fronttest
