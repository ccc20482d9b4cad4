// The fuel service's reach into the HUD, the task line and the player's fuel pipe.
#include "game/fuel/fuel_links.h"

#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/core/hud/station_links.h"
#include "game/core/hud/uihandler.h"
#include "kits/touch_controls/touch_controls_panel.h"

using namespace engine;

namespace FuelLinks {
namespace {

// Looks up the HUD's objects afresh on each call and changes them only when found, so callers need
// no null checks. Gauge reads and writes share one lookup: the marker for the car kind, its first
// child, then that child's Image. A missing link gives null.
ui::Image* waitingGauge(bool washCar) {
  GameObject* marker = WaitingImg(washCar);
  if (!marker || marker->transform().childCount() == 0) return nullptr;
  return marker->transform().GetChild(0)->gameObject().GetComponent<ui::Image>();
}

// Recursive: switches the renderer on the object and on its descendants, but leaves the objects'
// own active state alone.
void showMeshes(Transform& t, bool on) {
  if (auto* mesh = t.gameObject().GetComponent<MeshRenderer>()) mesh->setEnabled(on);
  for (Transform* child : t.children()) showMeshes(*child, on);
}

}  // namespace

void SetTaskText(std::string_view text) { StationLinks::SetTaskText(text); }

GameObject* WaitingImg(bool washCar) {
  if (!UIHANDLER::instance) return nullptr;
  return (washCar ? UIHANDLER::instance->WashCarWaitingImg : UIHANDLER::instance->CarWaitingImg).get();
}

void SetWaitingFill(bool washCar, float fill) {
  if (ui::Image* gauge = waitingGauge(washCar)) gauge->fillAmount = fill;
}

float WaitingFill(bool washCar) {
  ui::Image* gauge = waitingGauge(washCar);
  // A missing gauge reads as 0, just like an empty one.
  return gauge ? gauge->fillAmount : 0.0f;
}

void ShowTouchControls(bool on) { UIHANDLER::ShowTouchControls(on); }
void EnableNavigationCanvas(bool on) { UIHANDLER::EnableNavigationCanvas(on); }

GameObject* PetrolPipe() { return StationLinks::PetrolPipe(); }

void ShowPetrolPipeMesh(bool on) {
  if (GameObject* pipe = PetrolPipe()) showMeshes(pipe->transform(), on);
}

}  // namespace FuelLinks
