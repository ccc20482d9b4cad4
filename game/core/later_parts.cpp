// The stand-ins and their record.
#include "game/core/later_parts.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "kits/touch_controls/touch_controls_panel.h"

namespace LaterParts {
namespace {

std::vector<std::string>& record() {
  static std::vector<std::string> r;
  return r;
}
void note(std::string call) { record().push_back(std::move(call)); }

// Hidden widgets must be found too, so this walks every object, not only active ones.
engine::GameObject* findAny(std::string_view name) {
  if (!engine::Runtime::exists()) return nullptr;
  for (engine::GameObject* go : engine::Runtime::current().objects())
    if (go->name() == name) return go;
  return nullptr;
}

}  // namespace

void StartCustomerSpawner() { note("StartCustomerSpawner"); }
void CheckVendingMachineUnlocking() { note("CheckVendingMachineUnlocking"); }
void GenetrateCustomer() { note("GenetrateCustomer"); }

void ShowTouchControls(bool on) {
  engine::GameObject* go = findAny("TouchControlsPanel");
  if (!go) return;
  if (auto* panel = go->GetComponent<kits::TouchControlsPanel>())
    on ? panel->Show() : panel->Hide();
  else
    go->SetActive(on);
}

void ShowNavigationCanvas(bool on) {
  engine::GameObject* go = findAny("NavigationCanvas");
  if (!go) return;
  if (auto* canvas = go->GetComponent<engine::ui::Canvas>())
    canvas->setEnabled(on);
  else
    go->SetActive(on);
}

engine::GameObject* HudTaskCompleteImg() { return findAny("TaskCompleteImg"); }

const std::vector<std::string>& Record() { return record(); }
int Count(std::string_view call) {
  return static_cast<int>(std::count(record().begin(), record().end(), call));
}
void ClearRecord() { record().clear(); }

}  // namespace LaterParts
