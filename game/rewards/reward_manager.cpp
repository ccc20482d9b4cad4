// Pickup timekeeping on the device clock: each entry's next reward time lives in the
// store, so a pickup created after a long absence is full at once.
#include "game/rewards/reward_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/civil_time.h"
#include "engine/core/device_clock.h"
#include "engine/store/prefs.h"
#include "game/rewards/date_forms.h"
#include "game/rewards/reward_collector.h"
#include "game/rewards/reward_constants.h"

// Creates the pickups and keeps their fill timers in the store, keyed by entry index. A new pickup
// either starts a fresh timer through setNewValues or resumes the saved one through getOldValues,
// and both finish in setRates, which gives the collector its coins per second. The collector then
// asks TimeUntilReward as it fills, and calls collectedReward after paying so that the timer
// starts again.
GS_NO_METHODS(RewardManager)

namespace {

// Index 3 gives "NextRewardTime3". The index is a position in rewardsDetails, so reordering the
// entries would hand one pickup's saved time to another.
std::string key(std::string_view prefix, int index) { return std::string(prefix) + std::to_string(index); }

engine::Micros now() { return engine::DeviceClock::current().utcNowMicros(); }

}  // namespace

void RewardManager::Awake() {
  Instance = this;
  rewardCollectorParent = engine::GameObject::Create("Rewards Collector");
}

void RewardManager::Start() {
  if (!createOnStart) return;
  for (int i = 0; i < static_cast<int>(rewardsDetails.size()); ++i) setNewRewardCollector(i);
}

void RewardManager::setNewRewardCollector(int index) {
  // InstantiateRewardCollector indexes the list without a check of its own, so the range is
  // settled here.
  if (!valid(index)) {
    engine::Log::Error("RewardManager: no pickup entry " + std::to_string(index));
    return;
  }
  InstantiateRewardCollector(index);
}

void RewardManager::InstantiateRewardCollector(int index) {
  RewardsDetails& entry = rewardsDetails[static_cast<size_t>(index)];
  engine::Vec3 at{};
  engine::Quat turn = engine::Quat::identity();
  if (engine::Transform* spot = entry.collecterTransform.get()) {
    at = spot->position();
    turn = spot->rotation();
  }
  engine::Transform* parent = rewardCollectorParent ? &rewardCollectorParent->transform() : nullptr;
  engine::GameObject* go = engine::Instantiate(rewardCollector, at, turn, parent);
  entry.rewardCollector = go ? go->GetComponent<RewardCollector>() : nullptr;
  if (!entry.rewardCollector) {
    engine::Log::Error("RewardManager: the pickup template carries no RewardCollector");
    return;
  }
  // The marker is present once a timer has been started. Starting a new one regardless would throw
  // away the filling done while the game was closed.
  if (engine::Prefs::HasKey(key(RewardConstants::REWARD_ITEM_GENREATED, index)))
    getOldValues(index);
  else
    setNewValues(index);
}

void RewardManager::setNewValues(int index) {
  // Must come first: the interval below is measured by reading this stored time back. An entry of
  // 5 minutes gives about 300 seconds.
  SetNextRewardTime(index);
  RewardCollector* rc = rewardsDetails[static_cast<size_t>(index)].rewardCollector.get();
  if (!rc) return;
  rc->timeToGenerateInSeconds = totalTimeInSeconds(TimeUntilReward(index));
  engine::Prefs::SetInt(key(RewardConstants::REWARD_ITEM_GENREATED, index), 1);
  // The full length is saved because after a restart the next reward time tells only what remains.
  engine::Prefs::SetFloat(key(RewardConstants::TOTAL_REWARD_COLLECTION_TIME, index), rc->timeToGenerateInSeconds);
  setRates(index);
}

void RewardManager::getOldValues(int index) {
  RewardCollector* rc = rewardsDetails[static_cast<size_t>(index)].rewardCollector.get();
  if (!rc) return;
  // The saved length belongs to the saved next reward time, so an edited interval takes effect
  // only after the next collection, while an edited coinsReward applies at once through setRates.
  rc->timeToGenerateInSeconds = engine::Prefs::GetFloat(key(RewardConstants::TOTAL_REWARD_COLLECTION_TIME, index));
  setRates(index);
}

void RewardManager::setRates(int index) {
  const RewardsDetails& entry = rewardsDetails[static_cast<size_t>(index)];
  RewardCollector* rc = entry.rewardCollector.get();
  rc->collectorsIndex = index;
  rc->coinsToCollect = entry.coinsReward;
  if (rc->timeToGenerateInSeconds > 0) {
    // 600 coins over 300 seconds give 2 a second; with 120 seconds left the collector shows 2 *
    // (300 - 120) = 360.
    rc->toAddCoins = static_cast<float>(entry.coinsReward) / rc->timeToGenerateInSeconds;
  } else {
    // An interval of nothing would fill without end; such an entry stays empty.
    rc->toAddCoins = 0;
    engine::Log::Error("RewardManager: pickup " + std::to_string(index) + " has no fill-up interval; it stays empty");
  }
}

void RewardManager::collectedReward(int index) {
  if (!valid(index)) return;
  // Every collection restarts the timer, but the tally below counts each pickup once, however
  // often it is collected.
  setNewValues(index);
  if (isRewardLevel && std::find(rewardsCollected.begin(), rewardsCollected.end(), index) == rewardsCollected.end()) {
    ++totalRewardsCollected;
    rewardsCollected.push_back(index);
  }
}

engine::Micros RewardManager::GetNextRewardTime(int index) const {
  std::string stored = engine::Prefs::GetString(key(RewardConstants::NEXT_REWARD_TIME, index));
  // A time of now leaves about nothing to wait, so the pickup counts as full. The unreadable case
  // below ends the same way.
  if (stored.empty()) return now();
  std::optional<std::int64_t> binary = date_forms::ParseInt64(stored);
  std::optional<engine::Micros> at = binary ? date_forms::FromBinary(*binary) : std::nullopt;
  if (!at) {
    engine::Log::Warning("RewardManager: unreadable next reward time '" + stored + "' counts as now");
    return now();
  }
  return *at;
}

// Negative once the time has passed; the collector then computes more than a full load and caps it
// at coinsToCollect.
engine::Micros RewardManager::TimeUntilReward(int index) const { return GetNextRewardTime(index) - now(); }

void RewardManager::SetNextRewardTime(int index) {
  const RewardsDetails& e = rewardsDetails[static_cast<size_t>(index)];
  // The cast widens the first factor, so the sum runs in 64 bits: 1 h 30 min 15 s gives (60 + 30)
  // * 60 + 15 = 5415.
  std::int64_t seconds =
      (static_cast<std::int64_t>(e.rewardIntervalHours) * 60 + e.rewardIntervalMinutes) * 60 + e.rewardIntervalSeconds;
  StoreNextRewardTime(now() + seconds * engine::kMicrosPerSecond, index);
}

void RewardManager::StoreNextRewardTime(engine::Micros time, int index) {
  engine::Prefs::SetString(key(RewardConstants::NEXT_REWARD_TIME, index), std::to_string(date_forms::ToBinaryLocal(time)));
  // Written out at once, so a run that ends abruptly does not bring back the old time and with it
  // a full pickup.
  engine::Prefs::Save();
}

float RewardManager::totalTimeInSeconds(engine::Micros span) { return static_cast<float>(engine::toSeconds(span)); }
