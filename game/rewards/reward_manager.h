// Roadside pickups: coin stacks at fixed spots that fill in real time over their own
// interval, keep their next reward time in the store (so they go on filling while the
// game is closed) and empty when the player walks into them.
#pragma once

#include <vector>

#include "engine/core/engine.h"

class RewardCollector;

struct RewardsDetails {
  engine::Handle<engine::Transform> collecterTransform;  // where the pickup stands
  int coinsReward = 0;
  int rewardIntervalHours = 0, rewardIntervalMinutes = 0, rewardIntervalSeconds = 0;
  engine::Handle<RewardCollector> rewardCollector;
  bool generateRevenueDefault = false;  // kept with the scene's data; nothing reads it
};

class RewardManager : public engine::Component {
  GS_COMPONENT(RewardManager)
 public:
  static inline engine::Handle<RewardManager> Instance;

  engine::ObjectTemplate rewardCollector;
  std::vector<RewardsDetails> rewardsDetails;
  engine::Handle<engine::GameObject> rewardCollectorParent;
  bool isRewardLevel = false;
  int totalRewardsCollected = 0;
  std::vector<int> rewardsCollected;
  int rewardsToCollect = 3;
  // The scene's choice: create every entry's pickup when the manager starts.
  bool createOnStart = true;

  bool IsRewardCollectionLevel() const { return isRewardLevel; }

  void Awake() override;
  void Start() override;

  void setNewRewardCollector(int index);
  void collectedReward(int index);

  // Time left until the entry's next reward time (negative once passed).
  engine::Micros TimeUntilReward(int index) const;
  engine::Micros NextRewardTime(int index) const { return GetNextRewardTime(index); }
  // The stored next reward time as a device-clock moment; now when none is stored.
  engine::Micros GetNextRewardTime(int index) const;
  void SetNextRewardTime(int index);
  void StoreNextRewardTime(engine::Micros time, int index);
  static float totalTimeInSeconds(engine::Micros span);

 private:
  void InstantiateRewardCollector(int index);
  void setNewValues(int index);
  void getOldValues(int index);
  void setRates(int index);
  bool valid(int index) const { return index >= 0 && index < static_cast<int>(rewardsDetails.size()); }
};
