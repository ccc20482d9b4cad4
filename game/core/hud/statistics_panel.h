// The pause menu's statistics: this visit's and the all-time figures side by side, and a bar
// chart of the coins earned in each game-minute of the visit, drawn with UI images. It also
// starts the visit's count when the station scene starts and adds up the time played.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

class StatisticsPanel : public engine::Component {
  GS_COMPONENT(StatisticsPanel)
 public:
  static constexpr int kChartMinutes = 20;  // the latest minutes the chart shows

  engine::Handle<engine::GameObject> StatsPannel;
  engine::Handle<engine::ui::Text> LabelsText, VisitText, AllTimeText;
  engine::Handle<engine::ui::RectTransform> ChartArea;  // bars stand on its bottom edge
  engine::Handle<engine::ui::Text> ChartCaption;
  engine::Color BarColor{0.95f, 0.75f, 0.15f, 1};

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Bound to the pause menu's buttons.
  void OpenStatistics();
  void CloseStatistics();
  // Writes the figures and the bars again (the open panel refreshes itself each second).
  void Refresh();

  // The bars shown now, oldest first.
  const std::vector<engine::Handle<engine::ui::Image>>& bars() const { return bars_; }

 private:
  void drawChart();

  std::vector<engine::Handle<engine::ui::Image>> bars_;
  float sinceRefresh_ = 0;
};
