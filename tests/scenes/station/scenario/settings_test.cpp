// The main menu's choices reach the station: the look sensitivity and day or night.
#include "engine/render/render_settings.h"
#include "kits/touch_controls/first_person_controller.h"
#include "station_fixture.h"

namespace station_test {
namespace {

class StationSettingsTest : public StationTest {};

TEST_F(StationSettingsTest, TheStoredSensitivityDrivesTheLookSpeed) {
  // Written straight to the store because load's presets hold only ints.
  Prefs::SetFloat("SliderValue", 3.5f);
  load({{"FirstAnimation", 1}});
  auto* fpc = find("Player")->GetComponent<kits::FirstPersonController>();
  ASSERT_NE(fpc, nullptr);
  EXPECT_FLOAT_EQ(fpc->effectiveSensitivity(), 3.5f);
}

// SliderValue is left unset here, so the 2.0 has to come from a default.
TEST_F(StationSettingsTest, AnUnsetSensitivityMeansTwo) {
  load({{"FirstAnimation", 1}});
  EXPECT_FLOAT_EQ(find("Player")->GetComponent<kits::FirstPersonController>()->effectiveSensitivity(), 2.0f);
}

TEST_F(StationSettingsTest, NightLooksNightAndDayLooksDay) {
  load({{"FirstAnimation", 1}, {"WeatherSelect", 1}});
  EXPECT_FALSE(RenderSettings::fog());
  EXPECT_EQ(RenderSettings::ambientLight(), (Color{0.5f, 0.5f, 0.5f, 1}));
  // Night is loaded first, and the render settings are static. The day half therefore has to turn
  // fog on and raise the ambient light from 0.5 to 1 itself, on a scene loaded afresh after the
  // empty one.
  rt.loadSceneNow("Empty");
  load({{"FirstAnimation", 1}, {"WeatherSelect", 0}});
  EXPECT_TRUE(RenderSettings::fog());
  EXPECT_EQ(RenderSettings::ambientLight(), (Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace station_test
