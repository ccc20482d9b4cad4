// The pause button and the pause menu, bound to the HUD controller. The menu's title and
// quality buttons ride on its background, so they grow in and out with it.
#include "engine/core/assert.h"
#include "game/core/hud/statistics_panel.h"
#include "game/core/hud/uihandler.h"
#include "scenes/station/hud_controls.h"

namespace scenes::station {

using namespace engine;

namespace {

// Both lookups go by string: the button by its object name and the handler by its method name, so
// renaming either side means changing the text here. The button is returned so the caller can set
// more on it.
ui::Button* bind(Transform& root, std::string_view button, Component* ui, std::string_view method) {
  auto* b = hudChild(root, button).GetComponent<ui::Button>();
  GS_ASSERT(b != nullptr, "a pause-menu widget meant to be pressed is not a button");
  b->onClick.AddListener(ui, method);
  return b;
}

}  // namespace

// The HUD controller must already sit on r.hud, since nearly every reference made here is stored
// on it. PauseBtn is looked up under the HUD, everything else under the pause layer.
void buildPauseMenu(StationRefs& r) {
  UIHANDLER* ui = r.hud->gameObject().GetComponent<UIHANDLER>();
  GS_ASSERT(ui != nullptr, "the pause menu is wired after the HUD controller");
  bind(r.hud->transform(), "PauseBtn", ui, "onPausebtnClick");

  GameObject* layer = GameObject::Find("PauseCanvas");
  GS_ASSERT(layer != nullptr, "the station has no pause layer");
  Transform& root = layer->transform();
  ui->PauseCanvas = layer;
  ui->PausePannel = &hudChild(root, "PausePannel");
  ui->PauseBG = &hudChild(root, "PauseBG");
  ui->HomeBtn = &hudChild(root, "HomeBtn");
  ui->ResumeBtn = &hudChild(root, "ResumeBtn");
  ui->lowselected = &hudChild(root, "lowselected");
  ui->Highselected = &hudChild(root, "Highselected");
  ui->ultraselected = &hudChild(root, "ultraselected");

  Transform& bg = ui->PauseBG->transform();
  // Passing false keeps each rider's local placement, now read against the background. The riders
  // end up deeper in the tree, and the binds below still find them from root by name.
  for (const char* rider : {"PauseTitle", "StatsBtn", "LowBtn", "HighBtn", "UltraBtn"})
    hudChild(root, rider).transform().SetParent(&bg, false);
  // Shrunk away until the pause button grows them in.
  for (GameObject* g : {ui->PauseBG.get(), ui->HomeBtn.get(), ui->ResumeBtn.get()})
    g->transform().setLocalScale({0, 0, 1});

  // Only this button and StatsBackBtn carry the cancel flag.
  bind(root, "ResumeBtn", ui, "Resume")->cancel = true;
  bind(root, "HomeBtn", ui, "Home");
  bind(root, "LowBtn", ui, "QualityLow");
  bind(root, "HighBtn", ui, "QualityHigh");
  bind(root, "UltraBtn", ui, "QualityUltra");

  // The statistics panel lives on the pause layer and handles its own two buttons, so they are
  // bound to stats and not to the HUD controller.
  auto* stats = layer->AddComponent<StatisticsPanel>();
  stats->StatsPannel = &hudChild(root, "StatsPannel");
  stats->LabelsText = hudChild(root, "StatsLabels").GetComponent<ui::Text>();
  stats->VisitText = hudChild(root, "StatsVisit").GetComponent<ui::Text>();
  stats->AllTimeText = hudChild(root, "StatsAllTime").GetComponent<ui::Text>();
  stats->ChartArea = hudChild(root, "StatsChart").GetComponent<ui::RectTransform>();
  stats->ChartCaption = hudChild(root, "StatsChartCaption").GetComponent<ui::Text>();
  bind(root, "StatsBtn", stats, "OpenStatistics");
  bind(root, "StatsBackBtn", stats, "CloseStatistics")->cancel = true;
}

}  // namespace scenes::station
