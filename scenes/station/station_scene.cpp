// Builds "DeserScene": sky and sun, then every area, the player, the intro, the HUD and the
// controllers, in that order (the HUD's minimap follows the player; the controllers take
// references from everything).
#include "scenes/station/station_scene.h"

#include "engine/physics/layers.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "scenes/common/shapes.h"
#include "scenes/frontend/station_weather.h"
#include "scenes/station/areas.h"
#include "scenes/station/decor_areas.h"
#include "scenes/station/fuel_areas.h"
#include "scenes/station/hud_controls.h"
#include "scenes/station/shop_areas.h"
#include "scenes/station/trash_areas.h"
#include "scenes/station/vending_areas.h"
#include "scenes/station/wash_areas.h"

namespace scenes::station {

using namespace engine;

namespace {

// Returns the sun's object so that the caller can hand it to the weather step, which therefore
// runs after the sky, ambient light and fog here are set.
GameObject* buildSkyAndSun() {
  GameObject* sun = point("Directional Light", {}, nullptr, {48, -35, 0});
  auto* light = sun->AddComponent<Light>();
  light->intensity = 1.05f;
  light->color = {1.0f, 0.95f, 0.85f, 1};
  RenderSettings::setSkybox(Material::Sky("DesertSky", {0.25f, 0.50f, 0.88f, 1}, {0.93f, 0.86f, 0.74f, 1},
                                          {0.70f, 0.60f, 0.45f, 1}));
  RenderSettings::setAmbientLight({0.80f, 0.78f, 0.74f, 1});
  RenderSettings::setFog(true);
  RenderSettings::setFogMode(FogMode::ExponentialSquared);
  // With squared exponential fog, visibility is exp(-(distance * density)^2): at 100 units that is
  // exp(-0.2025), about 82 percent, and at 222 about 37.
  RenderSettings::setFogDensity(0.0045f);
  RenderSettings::setFogColor({0.93f, 0.86f, 0.74f, 1});
  return sun;
}

}  // namespace

void buildStationScene() {
  LayerMask::SetLayerName(layers::kInteractable, "Interactable");
  LayerMask::SetLayerName(layers::kGround, "Ground");
  LayerMask::SetLayerName(layers::kPlayer, "Player");
  LayerMask::SetLayerName(layers::kCar, "Car");

  // Starts with null pointers and empty vectors, filled as the builders run. It dies with this
  // function, so anything needed later must copy the object pointers, not keep a reference to it.
  StationRefs r;
  // Day or night, as chosen on the mode selection.
  frontend::buildStationWeather(buildSkyAndSun());
  buildGroundAndRoad(r);
  buildPumpIsland(r);
  // Appends to the shelves, shelfDisplays and queue vectors, so a second call on the same refs
  // would double their entries.
  buildShop(r);
  buildWashBay(r);
  buildVendingRow(r);
  buildTank(r);
  buildPole(r);
  buildFirstTaskTrash(r);
  buildPlayer(r);
  buildDecorWalls(r);
  buildIntro(r);
  buildHud(r);
  buildControllers(r);
  buildHudStatus(r);
  buildPauseMenu(r);
  buildComputer(r);
  buildDecorScreens(r);
  buildActionButtons(r);
  buildWash(r);
  // Asserts that the player carries its PlayerRaycastManager and that the camera and basket button
  // exist, so it cannot move ahead of the steps that make them.
  buildTrash(r);
  buildCustomers(r);
  buildCheckout(r);
  buildCars(r);
  buildFuelPump(r);
  buildGasTruck(r);
  buildGuidePaths(r);
  buildVendingMachines(r);
  // Reads nothing from the refs; its pickup spots are fixed positions.
  buildRoadsideRewards(r);
}

}  // namespace scenes::station
