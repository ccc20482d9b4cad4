// Paint packs: progress per pack in saved progress, the offer panel, the applied paint.
#include "game/decor/walls_paint_handler.h"

#include <string>

#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "engine/ui/graphic.h"
#include "game/ads/monetization_manager_mediation.h"
#include "game/ads/reward_routes.h"
#include "game/core/pref_constaint.h"
#include "game/core/singleton.h"
#include "engine/core/saturate.h"

using namespace engine;
namespace K = PrefConstaint;

namespace {
// A saved count of watched videos per pack decides whether the pack is open. PaintUnlockPack notes
// the pack and shows the offer, paintreward requests the video, and RewaredVideoComplete raises
// the count, opens the pack once the need is met, redraws the labels and closes the offer. Start
// rebuilds all this from the saved counts and reapplies the saved paint. The labels are written by
// setTexts, which walks an object's whole subtree.
void setTexts(GameObject& go, const std::string& text) {
  for (ui::Text* t : go.GetComponents<ui::Text>()) t->text = text;
  for (Transform* child : go.transform().children()) setTexts(child->gameObject(), text);
}
}  // namespace

GS_METHODS(WallsPaintHandler, {"paintreward", &WallsPaintHandler::paintreward},
           {"paintrewardno", &WallsPaintHandler::paintrewardno},
           {"RewaredVideoComplete", &WallsPaintHandler::RewaredVideoComplete}, {"Ui", &WallsPaintHandler::Ui})

void WallsPaintHandler::Awake() {
  instance_field::LastOneWins(instance, this);
  RewardRoutes::Bind(kRewardRoute, this, "RewaredVideoComplete");
}

void WallsPaintHandler::Start() {
  // Packs open from their counts, not from the Paint_Unlock flag, so a pack whose need is 0 is
  // open without any video.
  for (int i = 0; i < kPacks; ++i)
    if (unlocked(i)) openPack(i);
  apply(Prefs::GetInt(K::Paint_Selected));
  Ui();
}

// A count past the need still unlocks: a reward that lands twice must not lock a pack again.
bool WallsPaintHandler::unlocked(int i) const {
  if (i < 0 || i >= static_cast<int>(packvideos.size())) return false;
  // With a need of 3, a count of 2 is locked while 3 and 4 are both unlocked.
  return Prefs::GetInt(K::Key(K::Paint_video_watch, i)) >= packvideos[static_cast<size_t>(i)];
}

// Gives null for a number outside the three packs, which openPack takes as no buttons to enable.
std::vector<Handle<ui::Button>>* WallsPaintHandler::pack(int i) {
  switch (i) {
    case 0: return &PaintPack1;
    case 1: return &PaintPack2;
    case 2: return &PaintPack3;
    default: return nullptr;
  }
}

// Works in one direction only: it never locks, so the locks and disabled buttons of a closed pack
// must already be set up in the scene.
void WallsPaintHandler::openPack(int i) {
  if (i >= 0 && i < static_cast<int>(PaintpackBtn.size()))
    if (GameObject* lock = PaintpackBtn[static_cast<size_t>(i)].get()) lock->SetActive(false);
  if (auto* buttons = pack(i))
    for (auto& b : *buttons)
      if (b) b->interactable = true;
}

void WallsPaintHandler::Ui() {
  for (int i = 0; i < kPacks && i < static_cast<int>(PaintpackBtn.size()); ++i) {
    GameObject* lock = PaintpackBtn[static_cast<size_t>(i)].get();
    if (!lock) continue;
    std::string progress = std::to_string(Prefs::GetInt(K::Key(K::Paint_video_watch, i)));
    progress += "/";
    // Reads like "1/3"; a pack with no entry in the list of needs shows 0 after the slash.
    progress += std::to_string(i < static_cast<int>(packvideos.size()) ? packvideos[static_cast<size_t>(i)] : 0);
    setTexts(*lock, progress);
  }
}

// --- Watching towards a pack ----------------------------------------------------------

void WallsPaintHandler::PaintUnlockPack(int P) {
  // Kept after the offer closes, because the reward arrives later and is counted for this pack.
  paintpack = P;
  if (PaintRewardPannel) PaintRewardPannel->SetActive(true);
  AdFacade().ShowBigBannerAd();
}

void WallsPaintHandler::paintreward() {
  AdFacade().adId = kRewardRoute;
  AdFacade().ShowRewardedVideoMediation();
}

void WallsPaintHandler::RewaredVideoComplete() {
  if (paintpack < 0 || paintpack >= kPacks) {
    Log::Warning("A paint reward came for no pack.");
    return;
  }
  const std::string watched = K::Key(K::Paint_video_watch, paintpack);
  // The sum saturates because a count that wrapped to a negative number would lock the pack again.
  // It must be stored before unlocked is asked, as that reads the saved value.
  Prefs::SetInt(watched, engine::addSaturated(Prefs::GetInt(watched), 1));
  if (unlocked(paintpack)) {
    Prefs::SetInt(K::Key(K::Paint_Unlock, paintpack), 1);
    openPack(paintpack);
  }
  Ui();
  // Declining and finishing share this way out: panel away, banner away.
  paintrewardno();
}

void WallsPaintHandler::paintrewardno() {
  if (PaintRewardPannel) PaintRewardPannel->SetActive(false);
  AdFacade().HideBigBannerAd();
}

// --- Applying a paint -----------------------------------------------------------------

void WallsPaintHandler::PaintSelected(int Paint) {
  // Saved only after it was applied, so a number the list lacks never replaces the last good
  // choice.
  if (apply(Paint)) Prefs::SetInt(K::Paint_Selected, Paint);
}

// A paint number the list does not have (a save from a longer list) leaves the wall as it is.
bool WallsPaintHandler::apply(int Paint) {
  // The range is tested first, so the list is not indexed with a bad number; an empty entry is
  // refused as well.
  if (Paint < 0 || Paint >= static_cast<int>(paintmt.size()) || !paintmt[static_cast<size_t>(Paint)]) {
    Log::Warning("No paint " + std::to_string(Paint) + " in the paint list.");
    return false;
  }
  // Only the colour is copied into the wall's material, and its other properties stay. Without
  // that material the choice still counts as applied and is saved.
  if (Defaultmt) Defaultmt->color = paintmt[static_cast<size_t>(Paint)]->color;
  return true;
}
