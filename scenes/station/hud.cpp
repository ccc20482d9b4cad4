// The station's HUD: touch controls underneath, the task and warning lines, the ad
// countdown, the crosshair, the task-complete pop-up, the action buttons (shown by the aim,
// stacked in a column), the tool buttons, the computer's panel, the minimap and the pause
// layer. Widgets whose behaviour lands later are placed, named and hidden.
#include <string>

#include "kits/hud_navigation/mini_map.h"
#include "kits/touch_controls/touch_controls_panel.h"
#include "scenes/common/widgets.h"
#include "scenes/station/areas.h"
#include "scenes/station/layout.h"

namespace scenes::station {

using namespace engine;

namespace {

const Color kPanelDark{0, 0, 0, 0.55f};
const Color kActionBlue{0.15f, 0.45f, 0.9f, 0.95f};
const Color kToolGreen{0.2f, 0.65f, 0.3f, 0.95f};
const Color kComputerFace{0.1f, 0.22f, 0.4f, 1};
const Color kHighlight{1.0f, 0.85f, 0.1f, 0.9f};

GameObject* hidden(GameObject* go) {
  go->SetActive(false);
  return go;
}

// A gauge: a dark track and a filled image over it, named as the HUD controller expects.
GameObject* gauge(Transform& parent, const std::string& group, const std::string& fill, Place at, Color color) {
  ui::Image* back = image(group, parent, at, kPanelDark, "white");
  ui::Image* f = image(fill, back->transform(), {{0.5f, 0.5f}, at.size - Vec2{6, 6}}, color, "white");
  f->type = ui::ImageType::Filled;
  f->fillMethod = ui::FillMethod::Horizontal;
  f->fillAmount = 1;
  return &back->gameObject();
}

// A computer menu button: its first child is the pulsing highlight the task chain drives.
GameObject* orderButton(Transform& parent, const std::string& name, Place at, std::string_view label) {
  ui::Image* face = image(name, parent, at, kComputerFace);
  face->gameObject().AddComponent<ui::Button>();
  hidden(&image("Highlight", face->transform(), {{0.5f, 0.5f}, at.size + Vec2{16, 16}}, kHighlight, "ring")
              ->gameObject());
  text(name + "Label", face->transform(), {{0.5f, 0.5f}, at.size}, label, {.fontSize = 22, .bold = true});
  return &face->gameObject();
}

void buildComputerPannel(StationRefs& r, Transform& hud) {
  GameObject* pannel = panel("ComputerPannel", hud, {0.03f, 0.06f, 0.12f, 0.92f});
  r.computerPannel = pannel;
  Transform& t = pannel->transform();
  text("ComputerTitle", t, {{0.5f, 1}, {600, 60}, {0, -70}}, "STATION COMPUTER",
       {.fontSize = 34, .color = palette::kComputerScreen, .bold = true});
  const Vec2 size{260, 110};
  GameObject* basket = orderButton(t, "BasketBtn", {{0.5f, 0.5f}, size, {-300, 90}}, "DUST BIN  $5");
  GameObject* barcode = orderButton(t, "BacodeBtn", {{0.5f, 0.5f}, size, {0, 90}}, "SCANNER  $5");
  GameObject* stock = orderButton(t, "StockBtn", {{0.5f, 0.5f}, size, {300, 90}}, "SHOP STOCK  $50");
  GameObject* gas = orderButton(t, "GasBtn", {{0.5f, 0.5f}, size, {-300, -60}}, "GAS");
  orderButton(t, "paintBtn", {{0.5f, 0.5f}, size, {0, -60}}, "PAINT");
  orderButton(t, "PaintChangeBtn", {{0.5f, 0.5f}, size, {300, -60}}, "COLOURS");
  button("ComputerBackBtn", t, {{0.5f, 0}, {220, 64}, {0, 70}}, {0.7f, 0.2f, 0.15f, 1}, "BACK");

  GameObject* stockPannel = hidden(panel("StockPannel", t, {0.05f, 0.1f, 0.2f, 0.97f}));
  text("StockTitle", stockPannel->transform(), {{0.5f, 0.7f}, {600, 50}}, "ORDER SHOP STOCK", {.fontSize = 30});
  button("StockOrderBtn", stockPannel->transform(), {{0.5f, 0.45f}, {260, 80}}, kToolGreen, "BUY 2 FOR $50");

  GameObject* petrolPannel = hidden(panel("PetrolPannel", t, {0.05f, 0.1f, 0.2f, 0.97f}));
  text("PetrolTitle", petrolPannel->transform(), {{0.5f, 0.7f}, {600, 50}}, "ORDER GAS ($2 PER KG)",
       {.fontSize = 30});
  GameObject* petrolOrder = orderButton(petrolPannel->transform(), "petrolPannelButton",
                                        {{0.5f, 0.45f}, {260, 80}}, "ORDER");
  // The pictures screen opens from the decoration menu, so it lies over it.
  hidden(panel("PaintOptionPannel", t, {0.05f, 0.1f, 0.2f, 0.97f}));
  hidden(panel("WallPicturePannel", t, {0.05f, 0.1f, 0.2f, 0.97f}));

  r.computerButtons = {basket, barcode, stock, gas, petrolOrder};
  // Only the current step's order can be placed while the task chain runs.
  for (size_t i = 1; i < r.computerButtons.size(); ++i)
    r.computerButtons[i]->GetComponent<ui::Button>()->interactable = false;
  pannel->SetActive(false);
}

void buildPauseLayer() {
  ui::Canvas* pause = canvas("PauseCanvas", 20);
  GameObject* pannel = hidden(panel("PausePannel", pause->transform(), {0, 0, 0, 0.6f}));
  Transform& t = pannel->transform();
  image("PauseBG", t, {{0.5f, 0.5f}, {520, 420}}, {0.1f, 0.15f, 0.25f, 0.97f});
  text("PauseTitle", t, {{0.5f, 0.5f}, {400, 60}, {0, 150}}, "PAUSED", {.fontSize = 40, .bold = true});
  button("ResumeBtn", t, {{0.5f, 0.5f}, {260, 70}, {0, 60}}, kToolGreen, "RESUME");
  button("HomeBtn", t, {{0.5f, 0.5f}, {260, 70}, {0, -30}}, {0.7f, 0.2f, 0.15f, 1}, "HOME");
  const char* quality[] = {"LowBtn", "HighBtn", "UltraBtn"};
  const char* marks[] = {"lowselected", "Highselected", "ultraselected"};
  const char* labels[] = {"LOW", "HIGH", "ULTRA"};
  for (int i = 0; i < 3; ++i) {
    ui::Button* b = button(quality[i], t, {{0.5f, 0.5f}, {140, 56}, {-160.0f + 160 * i, -130}}, kActionBlue, labels[i]);
    hidden(&image(marks[i], b->transform(), {{0.5f, 0}, {120, 8}, {0, -8}}, kHighlight, "white")->gameObject());
  }
  pause->setEnabled(false);
}

}  // namespace

void buildHud(StationRefs& r) {
  r.hud = canvas("HUD", 0);
  Transform& hud = r.hud->transform();
  r.touchControls = &kits::TouchControlsPanel::Build(hud, "TouchControlsPanel")->gameObject();

  // Counters and gauges, top left.
  // Widgets are placed by their anchor corner: a top-left anchored one by its top-left.
  GameObject* stats = widget("Stats", hud, {{0, 1}, {250, 180}, {16, -16}});
  Transform& s = stats->transform();
  image("StatsBack", s, {{0.5f, 0.5f}, {250, 180}}, kPanelDark, "white");
  text("CoinText", s, {{0, 1}, {130, 34}, {14, -10}}, "$0",
       {.fontSize = 26, .color = palette::kLaneYellow, .alignment = ui::TextAnchor::MiddleLeft, .bold = true});
  text("RP", s, {{1, 1}, {100, 34}, {-14, -10}}, "<color=white>0</color>RP",
       {.fontSize = 22, .color = palette::kLaneYellow, .alignment = ui::TextAnchor::MiddleRight});
  text("lEVEL", s, {{0, 1}, {200, 30}, {14, -46}}, "LEVEL <color=white>1</color>",
       {.fontSize = 22, .color = palette::kLaneYellow, .alignment = ui::TextAnchor::MiddleLeft});
  gauge(s, "TrashGauge", "trashImg", {{0.5f, 0}, {222, 22}, {0, 78}}, {0.3f, 0.8f, 0.35f, 1});
  gauge(s, "PetrolGauge", "PetrolImage", {{0.5f, 0}, {222, 22}, {0, 46}}, {0.95f, 0.55f, 0.15f, 1});
  text("PetrolText", s, {{0.5f, 0}, {210, 22}, {0, 46}}, "0KG", {.fontSize = 16});
  gauge(s, "StockGauge", "ShopStockImage", {{0.5f, 0}, {222, 22}, {0, 14}}, {0.3f, 0.6f, 0.95f, 1});
  text("CoinText2", hud, {{0.5f, 0}, {200, 30}, {0, 24}}, "", {.fontSize = 20});

  // The task line under the top banner, and the ad countdown under it.
  GameObject* bar = &image("TaskBar", hud, {{0.5f, 1}, {740, 48}, {0, -88}}, kPanelDark, "white")->gameObject();
  r.taskText = text("TaskText", bar->transform(), {{0.5f, 0.5f}, {730, 48}}, "", {.fontSize = 27, .bold = true});
  r.adCountdownText = text("AdCountdownText", hud, {{0.5f, 1}, {700, 34}, {0, -134}}, "", {.fontSize = 24, .bold = true});
  r.warningText = text("WarningText", hud, {{0.5f, 0.64f}, {900, 44}}, "",
                       {.fontSize = 30, .color = {1, 0.4f, 0.3f, 1}, .bold = true});

  r.crossHair = &image("CrossHair", hud, {{0.5f, 0.5f}, {15, 15}}, Color::red(), "crosshair")->gameObject();
  r.crossHair->GetComponent<ui::Image>()->raycastTarget = false;

  // Markers of later features, hidden until their conditions hold.
  float x = 16;
  for (const char* name : {"NoCustomer", "NoStock", "NoFuel"}) {
    hidden(&image(name, hud, {{0, 1}, {76, 28}, {x, -204}}, {0.85f, 0.2f, 0.15f, 0.9f})->gameObject());
    x += 87;
  }
  float y = 80;
  for (const char* name : {"CarWaitingImg", "WashCarWaitingImg", "CustomerWaitingImg"}) {
    ui::Image* m = image(name, hud, {{1, 0.5f}, {70, 70}, {-60, y}}, kPanelDark, "circle");
    ui::Image* fill = image(std::string(name) + "Fill", m->transform(), {{0.5f, 0.5f}, {60, 60}},
                            {0.95f, 0.75f, 0.15f, 1}, "circle");
    fill->type = ui::ImageType::Filled;
    hidden(&m->gameObject());
    y -= 84;
  }

  // The pop-up starts at scale 0; the task chain scales it in and out.
  ui::Image* done = image("TaskCompleteImg", hud, {{0.5f, 0.5f}, {440, 120}, {0, 60}}, {0.15f, 0.7f, 0.3f, 0.95f});
  text("TaskCompleteLabel", done->transform(), {{0.5f, 0.5f}, {420, 110}}, "TASK COMPLETED",
       {.fontSize = 38, .bold = true});
  r.taskCompleteImg = &done->gameObject();
  r.taskCompleteImg->transform().setLocalScale({0, 0, 1});

  // Action buttons in a column at the bottom right, clear of the waiting markers and the
  // minimap: whatever the aim shows at once (a carried bag's button and the pipe's, say)
  // stacks up, each button reachable. The bag's button, which stays up while a bag is
  // carried, goes on top; the one at the bottom is the one the action key presses.
  GameObject* column = widget("ActionButtons", hud, {{1, 0}, {200, 0}, {-200, 16}});
  column->AddComponent<ui::StackLayout>()->spacing = 8;
  const Place action{{0.5f, 0}, {200, 76}};
  const std::pair<const char*, const char*> actions[] = {
      {"ComputerBtn", "COMPUTER"}, {"TrashPickBtn", "PICK UP"},   {"CustomerIntercationBtn", "SERVE"},
      {"BarcodeScanBtn", "SCAN"},  {"PertolPipeBtn", "TAKE PIPE"}, {"PetrolFillBtn", "FILL"},
      {"GasTankTap", "OPEN TAP"},  {"PoleBtn", "SWITCH"},          {"WaterGunBtn", "WATER GUN"},
      {"VendingBtn", "COLLECT"},   {"TrashBagBtn", "TRASH BAG"}};
  for (auto& [name, label] : actions) {
    GameObject* b = &button(name, column->transform(), action, kActionBlue, label, nullptr, {}, 26)->gameObject();
    if (std::string(name) == "PoleBtn") r.poleBtn = b;
    hidden(b);
  }
  r.basketButton = hidden(&button("BasketButton", hud, {{0, 0.5f}, {150, 64}, {100, 40}}, kToolGreen, "BASKET")
                               ->gameObject());
  r.barCodeScannerBtn = hidden(
      &button("BarCodeScannerBtn", hud, {{0, 0.5f}, {150, 64}, {100, -40}}, kToolGreen, "SCANNER")->gameObject());
  button("PauseBtn", hud, {{1, 1}, {64, 64}, {-232, -16}}, kPanelDark, "II", nullptr, {}, 28);

  buildComputerPannel(r, hud);

  // The minimap has its own canvas so that it can be switched as a whole.
  r.navigationCanvas = canvas("NavigationCanvas", 1);
  kits::MiniMap* map = kits::MiniMap::Build(*r.navigationCanvas, {200, 200}, 16);
  map->worldMin = {kForecourtMinX - 15, kRoadMinZ - 10};
  map->worldMax = {kForecourtMaxX + 15, kShopMaxZ + 8};
  if (r.player) map->player = &r.player->transform();

  buildPauseLayer();
}

}  // namespace scenes::station
