// One roadside pickup: fills once a real-time second from its stored next reward time,
// shows "$ N" floating over it, and pays its whole coins when the player walks in.
#pragma once

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"

class RewardCollector : public engine::Component {
  GS_COMPONENT(RewardCollector)
 public:
  int collectorsIndex = 0;
  engine::Handle<engine::ui::Text> coinsText;
  float currentCoins = 0;
  int coinsToCollect = 0;
  float toAddCoins = 0;
  float timeToGenerateInSeconds = 0;
  bool isCoroutineWorking = false;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void updateText();
  // The whole coins the pickup holds now.
  int wholeCoins() const { return static_cast<int>(currentCoins); }

 private:
  engine::Routine filling();
  void startFilling();
  engine::RoutineId filling_;
  // Where the eye and the label were when the label last turned to it, and the turn it was
  // left with: while all of it holds, turning again gives the same turn.
  struct Facing {
    bool valid = false;
    engine::Vec3 eye, at;
    engine::Quat turn, localTurn;
  } faced_;
};
