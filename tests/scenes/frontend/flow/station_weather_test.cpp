// The station's weather as the renderer sees it: day is bright with a morning sun and fog,
// night is dark with grey light and no fog.
#include <gtest/gtest.h>

#include "engine/render/render.h"
#include "scenes/frontend/station_weather.h"
#include "tests/scenes/frontend/flow/flow_fixture.h"

namespace flowtest {
namespace {

// Builds a scene of just a camera and a directional light, applies the station's weather to it and
// inspects the frame data the renderer would draw from, without opening a window. The
// WeatherSelect preference must be written before the scene starts, because the weather is built
// inside the scene's builder.
float luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

class StationWeatherTest : public SceneFlowTest {
 protected:
  RenderFrame look(int mode) {
    Prefs::SetInt("WeatherSelect", mode);
    rt.registerScene("WeatherFixture", [] {
      GameObject* cam = GameObject::Create("Main Camera");
      cam->setTag("MainCamera");
      cam->AddComponent<Camera>();
      GameObject* sun = GameObject::Create("Directional Light");
      sun->transform().setEulerAngles({48, -35, 0});  // as a builder might have it
      sun->AddComponent<Light>();
      scenes::frontend::buildStationWeather(sun);
    });
    start("WeatherFixture");
    play(0.1);
    RenderFrame frame;
    buildRenderFrame(frame, 1280, 720);
    return frame;
  }
};

TEST_F(StationWeatherTest, DayIsBrightWithAMorningSunAndFog) {
  RenderFrame f = look(0);
  EXPECT_GT(luminance(f.sky.top), 0.4f);
  EXPECT_GT(f.sky.top.b, f.sky.top.r);
  EXPECT_TRUE(f.fog.on);
  EXPECT_FLOAT_EQ(f.ambient.r, 1.0f);
  ASSERT_TRUE(f.sun.present);
  // The sine of 23 degrees is about 0.39, so a limit of -0.3 leaves some margin.
  EXPECT_LT(f.sun.direction.y, -0.3f) << "the sun shines down from about 23 degrees up";
}

class NightLooks : public StationWeatherTest, public ::testing::WithParamInterface<int> {};

TEST_P(NightLooks, AnyModeButDayIsDarkGreyAndClear) {
  RenderFrame f = look(GetParam());
  EXPECT_LT(luminance(f.sky.top), 0.05f);
  EXPECT_LT(luminance(f.sky.horizon), 0.15f);
  EXPECT_FALSE(f.fog.on);
  EXPECT_FLOAT_EQ(f.ambient.r, 0.5f);
  EXPECT_FLOAT_EQ(f.ambient.b, 0.5f);
  // The light was created at a different angle, so this direction shows that the night weather
  // turned it.
  EXPECT_GT(f.sun.direction.y, 0.99f) << "the sun stays where the night has it, lighting nothing from above";
}

// Modes 2 and 5 show that every tested value other than 0 gives night, not just the 1 that the
// night card stores.
INSTANTIATE_TEST_SUITE_P(Modes, NightLooks, ::testing::Values(1, 2, 5));

}  // namespace
}  // namespace flowtest
