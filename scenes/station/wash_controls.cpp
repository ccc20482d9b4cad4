// The car wash's controls: the wash controller, the water gun in the player's hand with its
// muzzle, jet and brush, the wash canvas (water button and progress) that the gun brings
// up, and the unlock controller with its offer and congratulation panels.
#include <cmath>
#include <string>

#include "engine/physics/layers.h"
#include "engine/render/line_renderer.h"
#include "engine/render/texture_gen.h"
#include "engine/ui/sprite.h"
#include "game/core/station/player_raycast_manager.h"
#include "game/wash/car_washhandler.h"
#include "game/wash/water_mode_unlock_handler.h"
#include "kits/mesh_paint/brush_line.h"
#include "kits/mesh_paint/fill_display.h"
#include "kits/mesh_paint/sphere_brush.h"
#include "scenes/common/shapes.h"
#include "scenes/common/widgets.h"
#include "scenes/station/hand_tools.h"
#include "scenes/station/hose.h"
#include "scenes/station/layout.h"
#include "scenes/station/wash_areas.h"

namespace scenes::station {

using namespace engine;

namespace {

constexpr int kUnlockPrice = 1000;
constexpr float kBrushRadius = 0.35f;    // metres of car washed round the jet's hit
constexpr float kAimDistance = 3.5f;     // where the jet crosses the crosshair's line
const Color kPanelFace{0.05f, 0.12f, 0.22f, 0.94f};
const Color kBuyGreen{0.2f, 0.7f, 0.3f, 0.95f};
const Color kNoGrey{0.4f, 0.4f, 0.45f, 0.95f};
const Color kWaterBlue{0.15f, 0.55f, 0.95f, 0.95f};

// The gun in the hand, low on the right of the view; its muzzle turned so that the jet
// crosses the middle of the view a few metres ahead.
GameObject* handGun(StationRefs& r, Transform*& muzzle) {
  const Vec3 at{0.24f, -0.26f, 0.72f};
  GameObject* gun = point("waterGun", at, &r.playerCamera->transform());
  Transform* g = &gun->transform();
  Transform& inlet = sprayGunModel(*g);
  // Its hose trails back to the coil at the tank's foot.
  if (Transform* coil = r.washBay ? r.washBay->transform().Find("HoseCoil") : nullptr)
    addHose(*gun, &inlet, 14, 0.05f)->from = coil;
  const Vec3 tip = kSprayGunTip;
  GameObject* m = point("RayCastPos", tip, g);
  Vec3 toCross = Vec3{0, 0, kAimDistance} - (at + tip);
  m->transform().setLocalRotation(Quat::LookRotation(toCross.normalized()));
  muzzle = &m->transform();
  gun->SetActive(false);
  return gun;
}

// The jet: a line of water from the muzzle to where it lands, and the brush that washes.
GameObject* jet(Transform* muzzle) {
  GameObject* water = point("WaterParicel", {}, muzzle);
  auto* line = water->AddComponent<LineRenderer>();
  line->material = Material::Create("WaterJet", {0.7f, 0.9f, 1.0f, 0.7f});
  line->material->unlit = true;
  line->material->transparent = true;
  line->setWidth(0.04f, 0.22f);
  auto* brush = water->AddComponent<kits::PaintSphereBrush>();
  brush->radius = kBrushRadius;
  brush->hardness = 0.55f;
  brush->range = CarWashhandler::kRayLength;
  water->AddComponent<kits::BrushLine>();
  water->SetActive(false);
  return water;
}

// Shown while the gun is held: the water button and the wash's progress bar.
GameObject* washCanvas(StationRefs& r, CarWashhandler& wash) {
  Transform& hud = r.hud->transform();
  GameObject* group = widget("WashCanvas", hud, {{0.5f, 0.5f}, kReferenceResolution});
  Transform& g = group->transform();
  ui::Button* water = button("WaterButton", g, {{1, 0}, {190, 90}, {-170, 140}}, kWaterBlue, "OFF", &wash,
                             "WashBtnDown", 34);
  wash.WaterButton = &water->gameObject();
  wash.On = ui::MakeRoundedRect("WaterOn", 190, 90, 26);
  wash.Off = ui::MakeRoundedRect("WaterOff", 190, 90, 6);
  water->GetComponent<ui::Image>()->sprite = wash.Off;

  ui::Image* track = image("WashProgress", g, {{0.5f, 1}, {420, 34}, {0, -178}}, {0, 0, 0, 0.55f}, "white");
  ui::Image* fill = image("FillImg", track->transform(), {{0.5f, 0.5f}, {412, 26}}, {0.3f, 0.85f, 1.0f, 1}, "white");
  fill->type = ui::ImageType::Filled;
  fill->fillMethod = ui::FillMethod::Horizontal;
  fill->fillAmount = 0;
  fill->raycastTarget = false;
  fill->gameObject().AddComponent<kits::PaintFillDisplay>();
  text("WashProgressLabel", track->transform(), {{0.5f, 0.5f}, {420, 34}}, "WASH", {.fontSize = 22, .bold = true});
  wash.FillImg = fill;
  group->SetActive(false);
  return group;
}

void unlockPanels(StationRefs& r, WaterModeUnlockHandler& unlock) {
  Transform& hud = r.hud->transform();
  ui::Image* offer = image("UnLockPanne", hud, {{0.5f, 0.5f}, {560, 300}, {0, 30}}, kPanelFace);
  Transform& o = offer->transform();
  text("WashUnlockTitle", o, {{0.5f, 1}, {520, 56}, {0, -44}}, "CAR WASH", {.fontSize = 38, .bold = true});
  text("WashUnlockPrice", o, {{0.5f, 0.5f}, {520, 90}, {0, 30}},
       // The HUD shows the saved level plus one: the level to reach, as the HUD will show it.
       "Unlock the car wash for " + std::to_string(kUnlockPrice) + " coins.\nNeeds level " +
           std::to_string(WaterModeUnlockHandler::kLevelNeeded + 1) + ".",
       {.fontSize = 26});
  button("WashBuyBtn", o, {{0.5f, 0}, {200, 70}, {-115, 60}}, kBuyGreen, "BUY", &unlock, "Unlock", 28);
  button("WashNoBtn", o, {{0.5f, 0}, {200, 70}, {115, 60}}, kNoGrey, "NO", &unlock, "No", 28);
  offer->gameObject().SetActive(false);
  unlock.UnLockPanne = &offer->gameObject();

  ui::Image* congrats = image("CongrautalotioNpANNEL", hud, {{0.5f, 0.5f}, {560, 180}, {0, 60}}, kBuyGreen);
  text("CongratsLabel", congrats->transform(), {{0.5f, 0.5f}, {540, 160}}, "CAR WASH UNLOCKED!",
       {.fontSize = 40, .bold = true});
  congrats->transform().setLocalScale({0, 0, 1});
  congrats->gameObject().SetActive(false);
  unlock.CongrautalotioNpANNEL = &congrats->gameObject();
}

}  // namespace

void buildWash(StationRefs& r) {
  GameObject* manager = point("CarWash", {});
  auto* wash = manager->AddComponent<CarWashhandler>();
  wash->FullDirty = textures::Dirt(128, 17, {0.52f, 0.42f, 0.30f, 1}, {0.30f, 0.22f, 0.14f, 1}, 0.55f);
  wash->layer = LayerMask::Of(layers::kWashDoor);

  Transform* muzzle = nullptr;
  GameObject* gun = handGun(r, muzzle);
  wash->RayCastPos = muzzle;
  wash->WaterParicel = jet(muzzle);
  GameObject* controls = washCanvas(r, *wash);

  if (auto* aim = r.player->GetComponent<PlayerRaycastManager>()) {
    aim->waterGun = gun;
    aim->WashCanvas = controls;
    aim->WaterGunTanki = r.waterGunTanki;
    aim->CarWashBoundry = r.carWashBoundry;
  }

  auto* unlock = manager->AddComponent<WaterModeUnlockHandler>();
  unlock->UnlockTrigeer = r.unlockZone;
  unlock->UnlockPrice = kUnlockPrice;
  for (GameObject* door : r.washDoors) unlock->doors.emplace_back(door);
  unlockPanels(r, *unlock);
}

}  // namespace scenes::station
