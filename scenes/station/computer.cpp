// The computer behind the counter: its manager, the six menu buttons and the sub-panels
// bound to their orders, the gas quantities, the back buttons and the truck's distance
// gauge on the HUD; and the scanner's manager, whose purchase it sells.
#include <string>

#include "game/shop/bar_code_scanner_manager.h"
#include "game/shop/basket_manager.h"
#include "game/shop/computer_manager.h"
#include "scenes/common/shapes.h"
#include "scenes/common/widgets.h"
#include "scenes/station/hud_controls.h"
#include "scenes/station/layout.h"
#include "scenes/station/shop_areas.h"

namespace scenes::station {

using namespace engine;

namespace {

const Color kPanelDark{0, 0, 0, 0.55f};

struct GasQuantity {
  const char* name;
  int kg;
  Vec2 offset;
};
// The middle one is the panel's own order button of the HUD; the others sit beside it.
constexpr GasQuantity kQuantities[] = {
    {"PetrolOrder10", 10, {-300, 0}}, {"PetrolOrder25", 25, {0, 0}}, {"PetrolOrder50", 50, {300, 0}}};

void bindQuantity(ui::Button& b, ComputerManager* cm, int kg) {
  Handle<ComputerManager> h(cm);
  b.onClick.AddListener([h, kg] {
    if (h) h->orderPetrol(kg);
  });
}

void gasQuantities(Transform& petrolPannel, ComputerManager* cm) {
  // The HUD's single order button becomes the largest quantity; the others join it.
  GameObject& own = hudChild(petrolPannel, "petrolPannelButton");
  own.setName(kQuantities[2].name);
  if (auto* label = own.GetComponentInChildren<ui::Text>(true))
    label->text = std::to_string(kQuantities[2].kg) + " KG  $" + std::to_string(2 * kQuantities[2].kg);
  bindQuantity(*own.GetComponent<ui::Button>(), cm, kQuantities[2].kg);
  for (int i = 0; i < 2; ++i) {
    const GasQuantity& q = kQuantities[i];
    const std::string label = std::to_string(q.kg) + " KG  $" + std::to_string(2 * q.kg);
    ui::Button* b = button(q.name, petrolPannel, {{0.5f, 0.45f}, {260, 80}, q.offset}, palette::kGoGreen, label);
    bindQuantity(*b, cm, q.kg);
  }
  // The largest sits to the right of the others.
  if (auto* rt = own.GetComponent<ui::RectTransform>()) rt->setAnchoredPosition(rt->anchoredPosition() + Vec2{300, 0});
}

void distanceGauge(Transform& hud, ComputerManager& cm) {
  // The fill's parent is the container that the gauge shows and hides as a whole.
  GameObject* box = &image("TruckDistance", hud, {{0.5f, 1}, {300, 56}, {0, -176}}, kPanelDark, "white")->gameObject();
  text("TruckDistanceLabel", box->transform(), {{0, 0.5f}, {90, 40}, {8, 0}}, "TRUCK",
       {.fontSize = 18, .alignment = ui::TextAnchor::MiddleLeft, .bold = true});
  ui::Image* fill = image("DistanceImg", box->transform(), {{0.5f, 0.5f}, {130, 18}, {10, 0}},
                          {0.95f, 0.55f, 0.15f, 1}, "white");
  fill->type = ui::ImageType::Filled;
  fill->fillMethod = ui::FillMethod::Horizontal;
  fill->fillAmount = 0;
  cm.DistanceImg = fill;
  cm.DistanceText = text("DistanceText", box->transform(), {{1, 0.5f}, {70, 40}, {-8, 0}}, "",
                         {.fontSize = 18, .alignment = ui::TextAnchor::MiddleRight});
  box->SetActive(false);
}

}  // namespace

void buildComputer(StationRefs& r) {
  if (!r.computer || !r.computerPannel || !r.hud) return;
  auto* cm = r.computer->AddComponent<ComputerManager>();
  r.scannerManager = point("BarCodeScannerManager", {});
  auto* scanner = r.scannerManager->AddComponent<BarCodeScannerManager>();
  scanner->ShopBarCode = r.shopBarCode;

  Transform& screen = r.computerPannel->transform();
  cm->ComputerPannel = r.computerPannel;
  cm->StockPannel = &hudChild(screen, "StockPannel");
  cm->PetrolPannel = &hudChild(screen, "PetrolPannel");
  cm->WallPicturePannel = &hudChild(screen, "WallPicturePannel");
  cm->PaintOptionPannel = &hudChild(screen, "PaintOptionPannel");
  cm->BasketBtn = &hudChild(screen, "BasketBtn");
  cm->BacodeBtn = &hudChild(screen, "BacodeBtn");
  cm->StockBtn = &hudChild(screen, "StockBtn");
  cm->GasBtn = &hudChild(screen, "GasBtn");
  cm->paintBtn = &hudChild(screen, "paintBtn");
  cm->PaintChangeBtn = &hudChild(screen, "PaintChangeBtn");
  // The gas menu button is the one a pending order blocks: its panel cannot be reopened.
  cm->petrolPannelButton = cm->GasBtn->GetComponent<ui::Button>();
  cm->PetrolTank = r.petrolTank;
  cm->TruckSpawnpos = r.truckSpawn ? &r.truckSpawn->transform() : nullptr;
  cm->Truck = gasTruckTemplate();
  cm->DefaultColor = palette::kShopWall;

  auto bind = [](GameObject* go, Component* target, const char* method) {
    go->GetComponent<ui::Button>()->onClick.AddListener(target, method);
  };
  // The basket's manager comes with the trash, built after the aim: found when pressed.
  cm->BasketBtn->GetComponent<ui::Button>()->onClick.AddListener([] {
    if (BasketManager* basket = BasketManager::instance.get()) basket->BasketOrder();
  });
  bind(cm->BacodeBtn.get(), scanner, "BarCode");
  bind(cm->StockBtn.get(), cm, "StockPannelFun");
  bind(cm->GasBtn.get(), cm, "PetrolPannelFun");
  bind(cm->paintBtn.get(), cm, "PaintBtnClick");
  bind(cm->PaintChangeBtn.get(), cm, "InsidePaintPannelFun");
  bind(&hudChild(screen, "ComputerBackBtn"), cm, "computerpannelback");
  hudChild(screen, "ComputerBackBtn").GetComponent<ui::Button>()->cancel = true;
  bind(&hudChild(screen, "StockOrderBtn"), cm, "stockOrder");
  // A locked order button says why (the task chain's turn, a truck already ordered).
  const Handle<GameObject> orders[] = {cm->BasketBtn, cm->BacodeBtn, cm->StockBtn, cm->GasBtn};
  for (int i = 0; i < 4; ++i) {
    Handle<ComputerManager> h(cm);
    orders[i]->GetComponent<ui::Button>()->onRefused.AddListener([h, i] {
      if (h) h->OrderLocked(i);
    });
  }

  // Each sub-panel's way back to the menu, where the menu's own back button sits.
  auto back = [cm](const char* name, GameObject& panel, const char* method) {
    button(name, panel.transform(), {{0.5f, 0}, {220, 64}, {0, 70}}, palette::kBackRed, "BACK", cm, method)->cancel =
        true;
  };
  back("StockBackBtn", *cm->StockPannel, "Stockpannelback");
  back("PetrolBackBtn", *cm->PetrolPannel, "PetrolPannelBackFun");
  back("PaintOptionBackBtn", *cm->PaintOptionPannel, "PaintBtnBackClick");
  gasQuantities(cm->PetrolPannel->transform(), cm);
  distanceGauge(r.hud->transform(), *cm);
}

}  // namespace scenes::station
