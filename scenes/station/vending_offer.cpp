// The vending machines wired into the station: the offer panel in the HUD's look and the
// customer templates.
#include <string>

#include "engine/core/assert.h"
#include "game/vending/vending_machine_handler.h"
#include "scenes/common/widgets.h"
#include "scenes/station/layout.h"
#include "scenes/station/vending_areas.h"

namespace scenes::station {

using namespace engine;

namespace {

const Color kPanelBack{0.05f, 0.1f, 0.2f, 0.95f};
const Color kCoinGold{1.0f, 0.8f, 0.15f, 1};

// A box in the middle of the screen, above the action buttons and below the HUD's warning
// line (which says why a purchase is refused), that leaves the way ahead in view: the player
// closes it by walking off the spot.
void buildOfferPanel(Transform& hud, VendingMachineHandler& handler) {
  ui::Image* back = image("UnlockPannel", hud, {{0.5f, 0.5f}, {520, 270}, {0, -80}}, kPanelBack);
  Transform& t = back->transform();
  text("UnlockTitle", t, {{0.5f, 1}, {480, 50}, {0, -36}}, "VENDING MACHINE",
       {.fontSize = 32, .color = palette::kComputerScreen, .bold = true});
  text("UnlockInfo", t, {{0.5f, 1}, {470, 56}, {0, -96}}, "Its own customers pay coins into it. Buy it for",
       {.fontSize = 20});
  ui::Button* buy = button("UnlockBtn", t, {{0.5f, 0}, {220, 70}, {0, 52}}, palette::kGoGreen, "0", &handler,
                           "UnlockVendingMachine", 30);
  image("UnlockCoin", buy->transform(), {{0, 0.5f}, {34, 34}, {34, 0}}, kCoinGold, "circle");
  button("CloseUnlockBtn", t, {{1, 1}, {48, 48}, {-30, -30}}, palette::kBackRed, "X", &handler, "CloseUnlockPannel",
         24);
  handler.UnlockPannel = &back->gameObject();
  handler.UnlockBtn = buy;
  back->gameObject().SetActive(false);
}

}  // namespace

void buildVendingMachines(StationRefs& r) {
  GS_ASSERT(r.vendingHandler && r.hud, "the machines are wired after the row and the HUD");
  auto* handler = r.vendingHandler->GetComponent<VendingMachineHandler>();
  handler->VendingCustomers = vendingCustomerTemplates();
  buildOfferPanel(r.hud->transform(), *handler);
}

}  // namespace scenes::station
