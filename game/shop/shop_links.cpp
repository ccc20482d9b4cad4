// The shop's reach into the station controller, the HUD, the guide path and the sounds.
#include "game/shop/shop_links.h"

#include "engine/store/prefs.h"
#include "game/core/hud/station_links.h"
#include "game/core/hud/uihandler.h"
#include "game/frontend/sound/sound_manager.h"

using namespace engine;

namespace ShopLinks {
namespace {
int activeItemsCalls = 0;
}  // namespace

void Warn(std::string_view text, bool clearLater) { StationLinks::Warn(text, clearLater); }
void SetTaskText(std::string_view text) { StationLinks::SetTaskText(text); }
void TaskCompleteImgshow() { StationLinks::TaskCompleteImgshow(); }
void UpdateTask() { StationLinks::UpdateTask(); }
GameObject* OrderButton(int index) { return StationLinks::OrderButton(index); }
int OrderButtonCount() { return StationLinks::OrderButtonCount(); }
void HideOrderHighlight(int index) { StationLinks::HideOrderHighlight(index); }
void SetOrderClickable(int index, bool on) { StationLinks::SetOrderClickable(index, on); }

void ComputerClick() { Sfx::Play(&AudioClipsSource::ComputerClip); }

void ShowPath(GameObject* target) { StationLinks::ShowPath(target); }
void HidePath() { StationLinks::HidePath(); }

void ShowTouchControls(bool on) { UIHANDLER::ShowTouchControls(on); }
void EnableNavigationCanvas(bool on) { UIHANDLER::EnableNavigationCanvas(on); }

void AddInt(std::string_view key, int delta) { Prefs::SetInt(key, Prefs::GetInt(key) + delta); }

void ActiveItems() { ++activeItemsCalls; }
int ActiveItemsCalls() { return activeItemsCalls; }

GameObject* UnlockTrigeer() {
  if (!Runtime::exists()) return nullptr;
  for (GameObject* go : Runtime::current().objects())
    if (go->name() == "UnlockTrigeer") return go;
  return nullptr;
}

}  // namespace ShopLinks
