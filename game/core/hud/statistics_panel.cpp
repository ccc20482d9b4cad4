// Writing the statistics panel's columns and laying out its bars.
#include "game/core/hud/statistics_panel.h"

#include <algorithm>
#include <string>

#include "engine/ui/ui.h"
#include "game/core/station_stats.h"
#include "game/frontend/sound/sound_manager.h"

using engine::GameObject;
namespace ui = engine::ui;

GS_METHODS(StatisticsPanel, {"OpenStatistics", &StatisticsPanel::OpenStatistics},
           {"CloseStatistics", &StatisticsPanel::CloseStatistics})

namespace {

std::string coins(int n) { return std::string("$").append(std::to_string(n)); }

// Hours appear only when there are some: 3725 gives h 1, m 2, s 5 and reads 1:02:05, while 65
// reads 1:05. The leading figure is not padded.
std::string clock(int seconds) {
  const int h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  auto two = [](int v) { return std::string(v < 10 ? "0" : "").append(std::to_string(v)); };
  std::string out = h > 0 ? std::to_string(h).append(":").append(two(m)) : std::to_string(m);
  return out.append(":").append(two(s));
}

// One line per figure, in the order of the labels.
std::string column(const StationStats::Figures& f) {
  std::string out;
  auto line = [&](const std::string& s) { out.append(s).append("\n"); };
  line(coins(f.earnedTotal()));
  for (CoinSource s : {CoinSource::Fuel, CoinSource::Shop, CoinSource::Vending, CoinSource::Wash, CoinSource::Rewards})
    line(coins(f.of(s)));
  line(coins(f.spentTotal()));
  for (CoinSpend s : {CoinSpend::Equipment, CoinSpend::Stock, CoinSpend::Gas, CoinSpend::Machines,
                      CoinSpend::Decoration})
    line(coins(f.of(s)));
  line(std::to_string(f.of(Tally::CarsServed)) + " / " + std::to_string(f.of(Tally::CarsLost)));
  line(std::to_string(f.of(Tally::CustomersServed)) + " / " + std::to_string(f.of(Tally::CustomersLost)));
  line(std::to_string(f.of(Tally::GasKgSold)) + " KG");
  out.append(clock(f.secondsPlayed));
  return out;
}

// Sixteen lines that must match column() one for one, since labels and figures are separate texts
// paired by line alone. A source or spend added there needs its label at the same place here.
constexpr const char* kLabels =
    "<color=yellow>COINS EARNED</color>\n  fuel\n  shop\n  vending\n  car wash\n  rewards\n"
    "<color=yellow>COINS SPENT</color>\n  equipment\n  shop stock\n  gas\n  vending machines\n  decoration\n"
    "cars served / lost\ncustomers served / lost\ngas sold\ntime played";

}  // namespace

// The visit begins here; Update then adds play time and OnDestroy has it saved.
void StatisticsPanel::Awake() { StationStats::BeginVisit(); }

void StatisticsPanel::OnDestroy() { StationStats::SavePlayTime(); }

void StatisticsPanel::Update() {
  // Counted before the early return, so time played grows with the panel closed too; scaled time
  // adds nothing during a pause.
  StationStats::Played(engine::Time::deltaTime());
  if (!StatsPannel || !StatsPannel->activeInHierarchy()) return;
  // Paused, game time stands still; the figures still follow a reward or a collection.
  sinceRefresh_ += engine::Time::unscaledDeltaTime();
  // Refresh sets the timer back to 0, so an open panel is rewritten about once a second.
  if (sinceRefresh_ >= 1) Refresh();
}

void StatisticsPanel::OpenStatistics() {
  Sfx::Play(&AudioClipsSource::GenericButtonClip);
  if (StatsPannel) StatsPannel->SetActive(true);
  Refresh();
}

void StatisticsPanel::CloseStatistics() {
  Sfx::Play(&AudioClipsSource::GenericButtonClip);
  if (StatsPannel) StatsPannel->SetActive(false);
}

void StatisticsPanel::Refresh() {
  sinceRefresh_ = 0;
  if (LabelsText) LabelsText->text = kLabels;
  if (VisitText) VisitText->text = column(StationStats::Visit());
  if (AllTimeText) AllTimeText->text = column(StationStats::AllTime());
  drawChart();
}

void StatisticsPanel::drawChart() {
  ui::RectTransform* area = ChartArea.get();
  if (!area) return;
  std::vector<int> perMinute = StationStats::EarnedPerMinute();
  // Keeps the last kChartMinutes entries: with two more than that, first is 2 and the front two
  // go. The sizes are compared before subtracting because an unsigned result would wrap instead of
  // going below zero.
  const size_t first = perMinute.size() > kChartMinutes ? perMinute.size() - kChartMinutes : 0;
  perMinute.erase(perMinute.begin(), perMinute.begin() + static_cast<long>(first));
  const int best = *std::max_element(perMinute.begin(), perMinute.end());
  // At least 1, so a run of empty minutes does not divide by zero; the caption still shows best as
  // 0. In an area 100 high with top 50, a minute of 20 coins gets a bar of 40.
  const int top = std::max(1, best);

  // Bars are made once and reused by later refreshes; the trim above caps them at kChartMinutes.
  while (bars_.size() < perMinute.size()) {
    GameObject* go = GameObject::Create("ChartBar");
    go->transform().SetParent(&area->transform(), false);
    go->AddComponent<ui::RectTransform>();
    auto* img = go->AddComponent<ui::Image>();
    img->sprite = ui::Sprites::get("white");
    img->raycastTarget = false;
    bars_.push_back(img);
  }
  const engine::Vec2 size = area->sizeDelta;
  // Divided by the fixed maximum, not the current count, so bars keep their width as minutes are
  // added.
  const float slot = size.x / static_cast<float>(kChartMinutes);
  for (size_t i = 0; i < bars_.size(); ++i) {
    ui::Image* img = bars_[i].get();
    if (!img) continue;
    const bool used = i < perMinute.size();
    img->gameObject().SetActive(used);
    if (!used) continue;
    // At least a sliver, so an empty minute still shows where it stands.
    const float h = std::max(2.0f, size.y * static_cast<float>(perMinute[i]) / static_cast<float>(top));
    auto* r = img->GetComponent<ui::RectTransform>();
    // The 0.15 is half of the 0.3 of a slot that the bar leaves free: with a slot of 10, the bar
    // at index 3 gets width 7 and x 31.5.
    r->place({0, 0}, {slot * 0.7f, h}, {slot * (static_cast<float>(i) + 0.15f), 0});
    img->color = BarColor;
  }
  if (ChartCaption)
    ChartCaption->text = "COINS EARNED PER MINUTE (BEST $" + std::to_string(best) + ")";
}
