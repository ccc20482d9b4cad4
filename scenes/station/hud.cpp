// The station's HUD: touch controls underneath, the task and warning lines, the ad
// countdown, the crosshair, the task-complete pop-up, the action buttons (shown by the aim,
// stacked in a column), the tool buttons, the computer's panel, the minimap and the pause
// layer. Widgets whose behaviour lands later are placed, named and hidden.
#include <string>
#include <utility>

#include "game/frontend/comfort_settings.h"
#include "kits/hud_navigation/mini_map.h"
#include "kits/touch_controls/touch_controls_panel.h"
#include "scenes/common/icons.h"
#include "scenes/common/widgets.h"
#include "scenes/station/areas.h"
#include "scenes/station/layout.h"

namespace scenes::station {

using namespace engine;

namespace {

const Color kPanelDark{0, 0, 0, 0.55f};
const Color kActionBlue{0.15f, 0.45f, 0.9f, 0.95f};
const Color kComputerFace{0.1f, 0.22f, 0.4f, 1};
const Color kHighlight{1.0f, 0.85f, 0.1f, 0.9f};

GameObject* hidden(GameObject* go) {
  go->SetActive(false);
  return go;
}

// A gauge row: a dark track with the filled image over it, named as the HUD controller
// expects, and the track's icon and word to its left (children of the track, so the row
// hides as one with the group).
GameObject* gauge(Transform& parent, const std::string& group, const std::string& fill, Place at, Color color,
                  std::string_view icon, std::string_view word) {
  ui::Image* back = image(group, parent, at, kPanelDark, "white");
  ui::Image* f = image(fill, back->transform(), {{0.5f, 0.5f}, at.size - Vec2{6, 6}}, color, "white");
  f->type = ui::ImageType::Filled;
  f->fillMethod = ui::FillMethod::Horizontal;
  f->fillAmount = 1;
  Transform& t = back->transform();
  image(group + "Icon", t, {{0, 0.5f}, {24, 24}, {-92, 0}}, color, icon)->raycastTarget = false;
  text(group + "Label", t, {{0, 0.5f}, {62, 24}, {-64, 0}}, word,
       {.fontSize = 16, .color = Color::white(), .alignment = ui::TextAnchor::MiddleLeft, .bold = true});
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
  GameObject* basket = orderButton(t, "BasketBtn", {{0.5f, 0.5f}, size, {-300, 0}}, "DUST BIN  $5");
  GameObject* barcode = orderButton(t, "BacodeBtn", {{0.5f, 0.5f}, size, {0, 0}}, "SCANNER  $5");
  GameObject* stock = orderButton(t, "StockBtn", {{0.5f, 0.5f}, size, {300, 0}}, "SHOP STOCK  $50");
  GameObject* gas = orderButton(t, "GasBtn", {{0.5f, 0.5f}, size, {-300, -145}}, "GAS");
  orderButton(t, "paintBtn", {{0.5f, 0.5f}, size, {0, -145}}, "PAINT");
  orderButton(t, "PaintChangeBtn", {{0.5f, 0.5f}, size, {300, -145}}, "COLOURS");
  button("ComputerBackBtn", t, {{0.5f, 0}, {220, 64}, {0, 70}}, palette::kBackRed, "BACK");

  GameObject* stockPannel = hidden(panel("StockPannel", t, {0.05f, 0.1f, 0.2f, 0.97f}));
  text("StockTitle", stockPannel->transform(), {{0.5f, 0.7f}, {600, 50}}, "ORDER SHOP STOCK", {.fontSize = 30});
  button("StockOrderBtn", stockPannel->transform(), {{0.5f, 0.45f}, {260, 80}}, palette::kGoGreen, "BUY 2 FOR $50");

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

// The station seen from above, from the ground plan: the road and the truck lane, the
// forecourt, the pump island under its canopy, the shop with its counter, the tank, the
// wash bay and the vending row.
void drawStationOnMap(kits::MiniMap& map) {
  auto rect = [&](const char* name, float x0, float z0, float x1, float z1, Color c) {
    map.addGround(name, {x0, z0}, {x1, z1}, c);
  };
  auto box = [&](const char* name, Vec3 centre, Vec3 size, Color c) {
    rect(name, centre.x - size.x / 2, centre.z - size.z / 2, centre.x + size.x / 2, centre.z + size.z / 2, c);
  };
  rect("MapSand", kRoadMinX, kRoadMinZ - 20, kRoadMaxX, kShopMaxZ + 20, Color(0.55f, 0.47f, 0.33f, 0.9f));
  rect("MapRoad", kRoadMinX, kRoadMinZ, kRoadMaxX, kRoadMaxZ, Color(0.18f, 0.18f, 0.2f, 1));
  rect("MapForecourt", kForecourtMinX, kRoadMaxZ, kForecourtMaxX, kForecourtMaxZ, Color(0.5f, 0.51f, 0.54f, 1));
  rect("MapTruckLane", kTruckLaneMinX, kRoadMaxZ, kTruckLaneMaxX, kTruckStopCenter.z + kTruckStopSize.z / 2,
       Color(0.25f, 0.25f, 0.28f, 1));
  box("MapCanopy", kCanopyCenter, kCanopySize, Color(0.85f, 0.85f, 0.82f, 0.55f));
  box("MapPumps", kIslandCenter, kIslandSize, Color(0.95f, 0.55f, 0.15f, 1));
  rect("MapShop", kShopMinX, kShopMinZ, kShopMaxX, kShopMaxZ, Color(0.3f, 0.5f, 0.8f, 1));
  box("MapCounter", kCounterPos, kCounterSize + Vec3{0, 0, 1}, Color(0.9f, 0.9f, 0.9f, 1));
  box("MapTank", kTankPos, {kTankSize.y, 0, kTankSize.x}, Color(0.85f, 0.2f, 0.2f, 1));
  box("MapWashBay", kWashBayCenter, kWashBaySize, Color(0.25f, 0.75f, 0.85f, 1));
  for (int i = 0; i < 3; ++i) box("MapVending", kVendingPos[i], kVendingSize + Vec3{0.4f, 0, 0.8f}, Color(0.7f, 0.3f, 0.85f, 1));
}

// The statistics over the pause menu: the figures' names, this visit's and all-time
// columns, and the chart's frame that the panel fills with bars.
void buildStatisticsPannel(Transform& pannel) {
  GameObject* stats = hidden(panel("StatsPannel", pannel, {0, 0, 0, 0.5f}));
  Transform& t = stats->transform();
  image("StatsBox", t, {{0.5f, 0.5f}, {1180, 620}}, {0.1f, 0.15f, 0.25f, 0.98f}, "white");
  text("StatsTitle", t, {{0.5f, 0.5f}, {500, 56}, {0, 260}}, "STATISTICS", {.fontSize = 38, .bold = true});
  const TextStyle header{.fontSize = 20, .color = palette::kLaneYellow, .alignment = ui::TextAnchor::MiddleRight,
                         .bold = true};
  text("StatsVisitHeader", t, {{0.5f, 0.5f}, {150, 30}, {-255, 215}}, "THIS VISIT", header);
  text("StatsAllTimeHeader", t, {{0.5f, 0.5f}, {150, 30}, {-95, 215}}, "ALL TIME", header);
  auto column = [&](const char* name, Place at, ui::TextAnchor align) {
    ui::Text* c = text(name, t, at, "", {.fontSize = 20, .alignment = align});
    c->wrap = false;
    c->lineSpacing = 1.15f;
  };
  column("StatsLabels", {{0.5f, 0.5f}, {260, 400}, {-440, -10}}, ui::TextAnchor::UpperLeft);
  column("StatsVisit", {{0.5f, 0.5f}, {150, 400}, {-255, -10}}, ui::TextAnchor::UpperRight);
  column("StatsAllTime", {{0.5f, 0.5f}, {150, 400}, {-95, -10}}, ui::TextAnchor::UpperRight);
  image("StatsChartBack", t, {{0.5f, 0.5f}, {540, 330}, {290, 5}}, {0.04f, 0.06f, 0.1f, 1}, "white");
  widget("StatsChart", t, {{0.5f, 0.5f}, {500, 290}, {290, 5}});
  text("StatsChartCaption", t, {{0.5f, 0.5f}, {540, 30}, {290, 195}}, "COINS EARNED PER MINUTE",
       {.fontSize = 20, .color = palette::kLaneYellow, .bold = true});
  button("StatsBackBtn", t, {{0.5f, 0.5f}, {220, 60}, {0, -255}}, palette::kBackRed, "BACK");
}

void buildPauseLayer() {
  ui::Canvas* pause = canvas("PauseCanvas", 20);
  GameObject* pannel = hidden(panel("PausePannel", pause->transform(), {0, 0, 0, 0.6f}));
  Transform& t = pannel->transform();
  image("PauseBG", t, {{0.5f, 0.5f}, {520, 500}}, {0.1f, 0.15f, 0.25f, 0.97f});
  text("PauseTitle", t, {{0.5f, 0.5f}, {400, 60}, {0, 195}}, "PAUSED", {.fontSize = 40, .bold = true});
  button("ResumeBtn", t, {{0.5f, 0.5f}, {260, 70}, {0, 105}}, palette::kGoGreen, "RESUME");
  button("HomeBtn", t, {{0.5f, 0.5f}, {260, 70}, {0, 20}}, palette::kBackRed, "HOME");
  button("StatsBtn", t, {{0.5f, 0.5f}, {260, 70}, {0, -65}}, kActionBlue, "STATISTICS");
  const char* quality[] = {"LowBtn", "HighBtn", "UltraBtn"};
  const char* marks[] = {"lowselected", "Highselected", "ultraselected"};
  const char* labels[] = {"LOW", "HIGH", "ULTRA"};
  for (int i = 0; i < 3; ++i) {
    ui::Button* b = button(quality[i], t, {{0.5f, 0.5f}, {140, 56}, {-160.0f + 160 * i, -170}}, kActionBlue, labels[i]);
    hidden(&image(marks[i], b->transform(), {{0.5f, 0}, {120, 8}, {0, -8}}, kHighlight, "white")->gameObject());
  }
  buildStatisticsPannel(t);
  pause->setEnabled(false);
}

}  // namespace

void buildHud(StationRefs& r) {
  registerHudIcons();
  r.hud = canvas("HUD", 0);
  Transform& hud = r.hud->transform();
  r.touchControls = &kits::TouchControlsPanel::Build(hud, "TouchControlsPanel")->gameObject();

  // Counters and gauges, top left.
  // Widgets are placed by their anchor corner: a top-left anchored one by its top-left.
  GameObject* stats = widget("Stats", hud, {{0, 1}, {300, 184}, {16, -16}});
  Transform& s = stats->transform();
  image("StatsBack", s, {{0.5f, 0.5f}, {300, 184}}, kPanelDark, "white");
  image("CoinIcon", s, {{0, 1}, {28, 28}, {12, -13}}, palette::kLaneYellow, "icon-coin")->raycastTarget = false;
  text("CoinText", s, {{0, 1}, {156, 34}, {46, -10}}, "$0",
       {.fontSize = 26, .color = palette::kLaneYellow, .alignment = ui::TextAnchor::MiddleLeft, .bold = true});
  text("RP", s, {{1, 1}, {80, 34}, {-14, -10}}, "<color=white>0</color>RP",
       {.fontSize = 22, .color = palette::kLaneYellow, .alignment = ui::TextAnchor::MiddleLeft});
  text("lEVEL", s, {{0, 1}, {200, 30}, {14, -44}}, "LEVEL <color=white>1</color>",
       {.fontSize = 22, .color = palette::kLaneYellow, .alignment = ui::TextAnchor::MiddleLeft});
  // Bars right of their icon and word: the cleanliness (full when no trash lies about),
  // the station tank's gas with its kilograms written on the bar, and the shop's stock.
  auto row = [](float y) { return Place{{0, 0}, {176, 24}, {110, y}}; };
  gauge(s, "TrashGauge", "trashImg", row(82), {0.3f, 0.8f, 0.35f, 1}, "icon-bin", "CLEAN");
  gauge(s, "PetrolGauge", "PetrolImage", row(48), {0.95f, 0.55f, 0.15f, 1}, "icon-gas", "GAS");
  text("PetrolText", s, {{0, 0}, {170, 24}, {113, 48}}, "0KG", {.fontSize = 16, .bold = true});
  gauge(s, "StockGauge", "ShopStockImage", row(14), {0.3f, 0.6f, 0.95f, 1}, "icon-box", "STOCK");
  text("CoinText2", hud, {{0.5f, 0}, {200, 30}, {0, 24}}, "", {.fontSize = 20});

  // The task line under the top banner, and the ad countdown under it.
  // Between the counters and the pause button; the longest prompts take two lines.
  GameObject* bar = &image("TaskBar", hud, {{0.5f, 1}, {640, 62}, {0, -76}}, kPanelDark, "white")->gameObject();
  r.taskText = text("TaskText", bar->transform(), {{0.5f, 0.5f}, {628, 60}}, "", {.fontSize = 22, .bold = true});
  r.adCountdownText = text("AdCountdownText", hud, {{0.5f, 1}, {600, 34}, {0, -142}}, "", {.fontSize = 24, .bold = true});

  r.crossHair = &image("CrossHair", hud, {{0.5f, 0.5f}, {15, 15}}, Color::red(), "crosshair")->gameObject();
  r.crossHair->GetComponent<ui::Image>()->raycastTarget = false;

  // Markers of later features, hidden until their conditions hold.
  // Under the counters, as wide as they are together.
  float x = 16;
  for (auto [name, width] : {std::pair{"NoCustomer", 124.0f}, {"NoStock", 84.0f}, {"NoFuel", 84.0f}}) {
    hidden(&image(name, hud, {{0, 1}, {width, 30}, {x, -206}}, {0.85f, 0.2f, 0.15f, 0.9f})->gameObject());
    x += width + 4;
  }
  // Waiting markers at the right edge: the countdown ring (the first child, which the
  // features fill), the picture of who waits inside it, and the word beside it.
  struct Waiting {
    const char* name;
    const char* icon;
    const char* words;
  };
  const Waiting waiting[] = {{"CarWaitingImg", "icon-car", "CAR"},
                             {"WashCarWaitingImg", "icon-wash", "WASH CAR"},
                             {"CustomerWaitingImg", "icon-customer", "CUSTOMER"}};
  float y = 80;
  for (const Waiting& w : waiting) {
    ui::Image* m = image(w.name, hud, {{1, 0.5f}, {164, 64}, {-16, y}}, kPanelDark, "rounded");
    Transform& t = m->transform();
    ui::Image* fill = image(std::string(w.name) + "Fill", t, {{0, 0.5f}, {56, 56}, {4, 0}},
                            {0.95f, 0.75f, 0.15f, 1}, "circle");
    fill->type = ui::ImageType::Filled;
    image(std::string(w.name) + "Hole", t, {{0, 0.5f}, {40, 40}, {12, 0}}, {0.08f, 0.1f, 0.14f, 1}, "circle");
    image(std::string(w.name) + "Icon", t, {{0, 0.5f}, {30, 30}, {17, 0}}, Color::white(), w.icon);
    text(std::string(w.name) + "Label", t, {{0, 0.5f}, {96, 40}, {64, 0}}, w.words,
         {.fontSize = 16, .color = Color::white(), .alignment = ui::TextAnchor::MiddleLeft, .bold = true});
    for (Transform* c : t.children()) c->gameObject().GetComponent<ui::Graphic>()->raycastTarget = false;
    hidden(&m->gameObject());
    y -= 74;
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
  r.basketButton = hidden(
      &button("BasketButton", hud, {{0, 0.5f}, {150, 64}, {100, 40}}, palette::kGoGreen, "BASKET")->gameObject());
  r.barCodeScannerBtn =
      hidden(&button("BarCodeScannerBtn", hud, {{0, 0.5f}, {150, 64}, {100, -40}}, palette::kGoGreen, "SCANNER")
                  ->gameObject());
  button("PauseBtn", hud, {{1, 1}, {64, 64}, {-232, -16}}, kPanelDark, "II", nullptr, {}, 28);

  buildComputerPannel(r, hud);
  // After the computer's screen, so that its refusals read over it, between its title and
  // its buttons.
  r.warningText = text("WarningText", hud, {{0.5f, 0.64f}, {900, 44}}, "",
                       {.fontSize = 30, .color = {1, 0.4f, 0.3f, 1}, .bold = true});

  // The minimap has its own canvas so that it can be switched as a whole.
  r.navigationCanvas = canvas("NavigationCanvas", 1);
  kits::MiniMap* map = kits::MiniMap::Build(*r.navigationCanvas, {200, 200}, 16);
  map->worldMin = {kForecourtMinX - 15, kRoadMinZ - 10};
  map->worldMax = {kForecourtMaxX + 15, kShopMaxZ + 8};
  if (r.player) map->player = &r.player->transform();
  map->turnWithPlayer = ComfortSettings::MinimapTurns();
  drawStationOnMap(*map);

  buildPauseLayer();
}

}  // namespace scenes::station
