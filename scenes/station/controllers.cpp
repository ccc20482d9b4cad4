// The station's controllers on one object: the task chain, the interstitial countdown, the
// timed review prompt and the clip table, wired to the objects the area builders made.
#include "game/ads/ads_manager.h"
#include "game/ads/in_app_review.h"
#include "game/core/station/game_play_handler.h"
#include "game/frontend/sound/audio_clips_source.h"
#include "scenes/common/shapes.h"
#include "scenes/station/areas.h"

namespace scenes::station {

using namespace engine;

void buildControllers(StationRefs& r) {
  GameObject* manager = point("GameManager", {});

  auto* clips = manager->AddComponent<AudioClipsSource>();
  clips->UseLibraryClips();

  auto* ads = manager->AddComponent<AdsManager>();
  ads->AD = {r.adCountdownText};
  ads->time = 90;
  manager->AddComponent<rateusManager>();

  auto* g = manager->AddComponent<GamePlayHandler>();
  g->FirstTask = r.firstTask;
  g->BasketButton = r.basketButton;
  g->BarCodeScannerBtn = r.barCodeScannerBtn;
  g->TaskText = r.taskText;
  g->WarningText = r.warningText;
  for (GameObject* b : r.computerButtons) g->ComputerPannelButtons.emplace_back(b);
  g->StartingAnimation = r.startingAnimation;
  g->PoleHandle = r.poleHandle;
  g->Player = r.player;
  g->TaskCompleteImg = r.taskCompleteImg;
  g->Computer = r.computer;

  if (r.poleBtn) r.poleBtn->GetComponent<ui::Button>()->onClick.AddListener(g, "pole");
}

}  // namespace scenes::station
