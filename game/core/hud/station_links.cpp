// The three bound sides.
#include "game/core/hud/station_links.h"

#include <string>

#include "engine/ui/selectable.h"
#include "game/core/hud/uihandler.h"

using namespace engine;

namespace StationLinks {
namespace {

// Function-local: the sides are bound during static initialisation of other files.
TaskChain& chain() {
  static TaskChain side;
  return side;
}
Aim& aimSide() {
  static Aim side;
  return side;
}
GuidePath& guide() {
  static GuidePath side;
  return side;
}

// The bound function `member` of `side`, or null.
template <class T, class F>
const F* fn(T& side, F T::*member) {
  // An unset std::function tests false, which gives null here; otherwise the pointer leads into
  // the static side itself, with no copy made.
  return side.*member ? &(side.*member) : nullptr;
}

}  // namespace

// The whole side is replaced, so an entry left empty in the new struct becomes unbound even if the
// old one had it.
void BindTaskChain(TaskChain hooks) { chain() = std::move(hooks); }
void BindAim(Aim hooks) { aimSide() = std::move(hooks); }
void BindGuidePath(GuidePath hooks) { guide() = std::move(hooks); }

// Handed out by reference so that a feature can set its own entries and leave the others; a reader
// must test an entry first, as calling an empty std::function throws.
AimLinks& aim() {
  static AimLinks links;
  return links;
}

void UpdateTask() {
  if (auto* f = fn(chain(), &TaskChain::UpdateTask)) (*f)();
}
void TaskCompleteImgshow() {
  if (auto* f = fn(chain(), &TaskChain::TaskCompleteImgshow)) (*f)();
}
ui::Text* TaskText() {
  auto* f = fn(chain(), &TaskChain::TaskText);
  // Null can come from a missing binding or from the bound call itself, so callers test just the
  // result.
  return f ? (*f)() : nullptr;
}
ui::Text* WarningText() {
  auto* f = fn(chain(), &TaskChain::WarningText);
  return f ? (*f)() : nullptr;
}

void SetTaskText(std::string_view text) {
  if (ui::Text* t = TaskText()) t->text = std::string(text);
}

void Warn(std::string_view text, bool clearLater) {
  if (ui::Text* t = WarningText()) t->text = std::string(text);
  // The clearing is asked for even when there was no text object to write to.
  if (clearLater && UIHANDLER::instance) UIHANDLER::instance->WarningTextHide();
}

GameObject* OrderButton(int index) {
  auto* f = fn(chain(), &TaskChain::OrderButton);
  // The range is tested before the bound call sees the index. With five buttons, 4 passes and 5
  // gives null; with no count bound the count is 0 and every index gives null.
  return f && index >= 0 && index < OrderButtonCount() ? (*f)(index) : nullptr;
}
int OrderButtonCount() {
  auto* f = fn(chain(), &TaskChain::OrderButtonCount);
  return f ? (*f)() : 0;
}
void HideOrderHighlight(int index) {
  GameObject* b = OrderButton(index);
  // GetChild(0) needs a child, so a button without one is left as it is.
  if (b && b->transform().childCount() > 0) b->transform().GetChild(0)->gameObject().SetActive(false);
}
void SetOrderClickable(int index, bool on) {
  if (GameObject* b = OrderButton(index))
    if (auto* button = b->GetComponent<ui::Button>()) button->interactable = on;
}
GameObject* PoleHandle() {
  auto* f = fn(chain(), &TaskChain::PoleHandle);
  return f ? (*f)() : nullptr;
}
GameObject* BarCodeScannerBtn() {
  auto* f = fn(chain(), &TaskChain::BarCodeScannerBtn);
  return f ? (*f)() : nullptr;
}

GameObject* PetrolPipe() {
  auto* f = fn(aimSide(), &Aim::PetrolPipe);
  return f ? (*f)() : nullptr;
}
GameObject* Tap() {
  auto* f = fn(aimSide(), &Aim::Tap);
  return f ? (*f)() : nullptr;
}
GameObject* Customer() {
  auto* f = fn(aimSide(), &Aim::Customer);
  return f ? (*f)() : nullptr;
}
bool TrashBagInHand() {
  auto* f = fn(aimSide(), &Aim::TrashBagPick);
  return f && (*f)();
}
void DropTrashBag() {
  if (auto* f = fn(aimSide(), &Aim::TrashBagPickcLICK)) (*f)();
}
bool WaterGunInHand() {
  auto* f = fn(aimSide(), &Aim::WaterGunPick);
  return f && (*f)();
}
void PutWaterGunBack() {
  if (auto* f = fn(aimSide(), &Aim::WaterGunBackClick)) (*f)();
}

void ShowPath(GameObject* target) {
  // The target goes through unchecked, null included.
  if (auto* f = fn(guide(), &GuidePath::ShowPath)) (*f)(target);
}
void HidePath() {
  if (auto* f = fn(guide(), &GuidePath::HidePath)) (*f)();
}

}  // namespace StationLinks
