// A pickup's filling sequence steps on real time, so pausing does not hold it back.
#include "game/rewards/reward_collector.h"

#include <string>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/store/prefs.h"
#include "engine/core/saturate.h"
#include "game/core/pref_constaint.h"
#include "game/core/station_stats.h"
#include "game/rewards/reward_manager.h"

GS_NO_METHODS(RewardCollector)

void RewardCollector::Start() { startFilling(); }

void RewardCollector::startFilling() {
  if (filling_) StopCoroutine(filling_);
  filling_ = StartCoroutine(filling());
}

engine::Routine RewardCollector::filling() {
  for (;;) {
    isCoroutineWorking = true;
    RewardManager* manager = RewardManager::Instance.get();
    float untilNext = manager ? RewardManager::totalTimeInSeconds(manager->TimeUntilReward(collectorsIndex)) : 0;
    currentCoins = toAddCoins * (timeToGenerateInSeconds - untilNext);
    // A device clock set back puts the next reward time beyond the interval: empty, not negative.
    if (currentCoins < 0) currentCoins = 0;
    updateText();
    if (currentCoins >= static_cast<float>(coinsToCollect)) {
      currentCoins = static_cast<float>(coinsToCollect);
      updateText();
      isCoroutineWorking = false;
      co_return;
    }
    co_await engine::waitRealtime(1.0);
  }
}

void RewardCollector::updateText() {
  if (coinsText) coinsText->text = "$ " + std::to_string(wholeCoins());
}

void RewardCollector::FixedUpdate() {
  engine::Camera* cam = engine::Camera::main();
  engine::ui::Text* label = coinsText.get();
  if (!cam || !label) return;
  engine::Transform& t = label->transform();
  t.LookAt(cam->transform().position());
  // Upright and turned half round, so the text reads the right way from the camera.
  t.setLocalRotation(engine::Quat::Euler(0, t.localEulerAngles().y + 180, 0));
}

void RewardCollector::OnTriggerEnter(engine::Collider& other) {
  // Only the player collects: cars, customers and the ground touch pickups too.
  if (!other.gameObject().CompareTag("Player")) return;
  int coins = wholeCoins();
  if (coins <= 0) return;
  currentCoins = 0;
  if (filling_) StopCoroutine(filling_);
  filling_ = {};
  isCoroutineWorking = false;
  updateText();
  engine::Prefs::SetInt(PrefConstaint::Total_Coins, engine::addSaturated(engine::Prefs::GetInt(PrefConstaint::Total_Coins), coins));
  StationStats::Earned(CoinSource::Rewards, coins);
  if (RewardManager* manager = RewardManager::Instance.get()) manager->collectedReward(collectorsIndex);
  startFilling();
}
