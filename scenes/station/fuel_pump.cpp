// The pump's manager on the pump zone, its filling panel with the press-and-hold button,
// the not-enough-gas offer, the payment popup, and the fuel pipe's holders on the pump and
// in the player's hand.
#include "engine/ui/ui.h"
#include "game/core/station/player_raycast_manager.h"
#include "game/fuel/gas_station_manager.h"
#include "scenes/common/shapes.h"
#include "scenes/common/widgets.h"
#include "scenes/station/fuel_areas.h"
#include "scenes/station/hud_controls.h"
#include "scenes/station/layout.h"
#include "scenes/station/reward_offer.h"

namespace scenes::station {

using namespace engine;

namespace {

constexpr float kCarTimeToWait = 40;  // seconds a car waits to be filled
constexpr Color kPanel{0.08f, 0.09f, 0.11f, 0.92f};
constexpr Color kTrack{0.22f, 0.22f, 0.25f, 1};
constexpr Color kGas{0.95f, 0.55f, 0.15f, 1};
constexpr Color kHold{0.85f, 0.15f, 0.12f, 1};
constexpr Color kMark{1, 1, 1, 1};
constexpr Color kWatch{0.15f, 0.65f, 0.30f, 1};
constexpr Color kDecline{0.45f, 0.45f, 0.50f, 1};
constexpr Color kCoin{0.98f, 0.80f, 0.10f, 1};

void fillingPanel(GasStationManager& gsm, Transform& hud) {
  // Above the coin line at the bottom of the HUD.
  GameObject* panel = widget("PetrolFillerPannel", hud, {{0.5f, 0}, {620, 220}, {0, 64}});
  Transform& p = panel->transform();
  image("PetrolFillerBack", p, {{0.5f, 0.5f}, {620, 220}}, kPanel, "white");
  text("PetrolFillerTitle", p, {{0.5f, 1}, {600, 40}, {0, -8}}, "GAS FILLING", {.fontSize = 28, .bold = true});
  text("GasOrderLabel", p, {{0, 1}, {120, 34}, {24, -56}}, "ORDER", {.fontSize = 22, .color = kGas});
  gsm.GasOrder = text("GasOrder", p, {{0, 1}, {110, 34}, {130, -56}}, "0KG",
                      {.fontSize = 26, .alignment = ui::TextAnchor::MiddleLeft, .bold = true});
  text("GasFilllLabel", p, {{0, 1}, {120, 34}, {24, -96}}, "FILLED", {.fontSize = 22, .color = kGas});
  gsm.GasFilll = text("GasFilll", p, {{0, 1}, {110, 34}, {130, -96}}, "0.0kg",
                      {.fontSize = 26, .alignment = ui::TextAnchor::MiddleLeft, .bold = true});

  // The bar fills towards the order; one of five marks shows where the order ends.
  constexpr Vec2 kBar{360, 30};
  ui::Image* track = image("FillTrack", p, {{0, 0}, kBar, {24, 30}}, kTrack, "white");
  ui::Image* fill = image("FillImage", track->transform(), {{0.5f, 0.5f}, kBar}, kGas, "white");
  fill->type = ui::ImageType::Filled;
  fill->fillMethod = ui::FillMethod::Horizontal;
  fill->fillAmount = 0;
  gsm.FillImage = fill;
  GameObject* marks = widget("PetrolFillImageParent", track->transform(), {{0.5f, 0.5f}, kBar});
  for (int i = 0; i < 5; ++i) {
    const float x = kBar.x * 0.2f * static_cast<float>(i + 1) - kBar.x / 2;
    image("FillMark" + std::to_string(i + 1), marks->transform(), {{0.5f, 0.5f}, {6, 44}, {x, 0}}, kMark, "white")
        ->gameObject()
        .SetActive(false);
  }
  gsm.PetrolFillImageParent = marks;

  ui::Button* hold = button("PetrolFillButton", p, {{1, 0.5f}, {170, 170}, {-24, -10}}, kHold, "HOLD\nTO FILL",
                            nullptr, {}, 26);
  hold->GetComponent<ui::Image>()->sprite = ui::Sprites::get("circle");
  hold->onPress.AddListener(&gsm, "PetrolbuttonDown");
  hold->onRelease.AddListener(&gsm, "PetrolbuttonUp");

  panel->SetActive(false);
  gsm.PetrolFillerPannel = panel;
}

// The popup starts at the screen's centre and flies to the coin counter, top left.
void paymentPopup(GasStationManager& gsm, Transform& hud) {
  ui::Image* bg = image("CoinBg", hud, {{0.5f, 0.5f}, {160, 56}}, kPanel, "white");
  text("CoinBgText", bg->transform(), {{0.5f, 0.5f}, {150, 50}}, "$0", {.fontSize = 30, .color = kCoin, .bold = true});
  bg->gameObject().SetActive(false);
  gsm.CoinBg = &bg->gameObject();
  gsm.Coin = &widget("Coin", hud, {{0.5f, 0.5f}, {10, 10}, {-560, 330}})->transform();
}

void pipeHolders(StationRefs& r) {
  auto* aim = r.player ? r.player->GetComponent<PlayerRaycastManager>() : nullptr;
  if (!aim || !r.petrolPipe) return;
  Transform* island = r.petrolPipe->transform().parent();
  if (island) {
    if (Transform* holder = island->Find("PumpParent")) aim->PumpParent = &holder->gameObject();
    if (Transform* pose = island->Find("PumpPos")) aim->PumpPos = pose;
  }
  if (r.playerCamera) {
    GameObject* hand = point("PumpPlayerParent", {0.3f, -0.3f, 0.75f}, &r.playerCamera->transform());
    aim->PumpPlayerParent = hand;
    aim->PumpPlayerPos = &point("PumpPlayerPos", {}, &hand->transform(), {0, -100, 0})->transform();
  }
}

}  // namespace

void buildFuelPump(StationRefs& r) {
  if (!r.pumpZone || !r.hud) return;
  auto* gsm = r.pumpZone->AddComponent<GasStationManager>();
  gsm->CarTimeToWait = kCarTimeToWait;
  Transform& hud = r.hud->transform();
  fillingPanel(*gsm, hud);
  gsm->RewardVideoPannel =
      rewardOffer(hud, {"Gas", "NOT ENOUGH GAS", "Watch a video to get 10KG of gas?", kPanel, kWatch, kDecline}, *gsm);
  paymentPopup(*gsm, hud);
  pipeHolders(r);

  // The aim's fill button ends in the pump's fill.
  auto* fillBtn = hudChild(hud, "PetrolFillBtn").GetComponent<ui::Button>();
  fillBtn->onClick.RemoveAllListeners();
  fillBtn->onClick.AddListener(gsm, "FillPetroll");
}

}  // namespace scenes::station
