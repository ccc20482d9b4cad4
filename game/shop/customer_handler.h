// One shop customer: walks to a stocked shelf and browses it, queues in one of the three
// places at the counter, waits at the counter with a countdown for the player to serve it,
// and walks out to the exit, where it is removed. Others read and write its deal flags.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/ui/graphic.h"

class CustomerHandler : public engine::Component {
  GS_COMPONENT(CustomerHandler)
 public:
  static constexpr float kShelfReach = 1.2f;
  static constexpr float kCounterReach = 0.5f;
  static constexpr float kPlaceReach = 1.2f;
  static constexpr float kTurnSeconds = 0.1f;
  static constexpr float kBrowseSeconds = 3.0f;
  static constexpr int kGiveUpReputation = 10;

  engine::Handle<engine::GameObject> FirstPos, SecondPos, ThirdPos;  // place 1 is at the counter
  engine::Handle<engine::GameObject> ShopPos;
  engine::Handle<engine::GameObject> EndPos;
  engine::Handle<engine::GameObject> p1, p2, p3, p4, p5;  // the shelves
  bool FirstPosOccur = false, SecondPosOccur = false, ThirdPosOccur = false;
  bool DealStart = false;  // being served
  bool DealDone = false;   // leaving
  bool GoToDestinaon = false;  // has entered a place's trigger
  engine::Handle<engine::NavMeshAgent> agent;
  engine::Handle<engine::Animator> anim;
  float TimeToWait = 0;
  float TotalTime = 40;  // patience, seconds
  // The countdown over the head; its parent's second child is the thank-you bubble.
  engine::Handle<engine::GameObject> TimerImage;
  engine::Handle<engine::ui::Image> FillImage;
  bool TimerStart = false;
  bool spawn = false;  // already taken off the spawner's count
  bool IsShopPostionDone = false;
  bool Female = false;
  engine::Handle<engine::Transform> dest;
  // Where a customer at the counter turns to, about the vertical axis: the counter's side.
  float CounterYaw = 180;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The waiting countdown at the counter; serving stops it.
  engine::Routine Timer();

  // The five shelf markers in order.
  engine::GameObject* shelf(int k) const;
  // Browsing at the shelf has begun (the customer stopped there).
  bool browsing() const { return browsing_; }

 private:
  void browse();
  void queue();
  bool takePlace(const engine::Handle<engine::GameObject>& place, float reach);
  void leave();
  void waitAtCounter();
  void walk();
  void stop();
  void goTo(const engine::Handle<engine::GameObject>& target);
  bool near(const engine::Handle<engine::GameObject>& target, float reach) const;

  bool browsing_ = false;
  engine::Handle<engine::GameObject> heading_;  // the marker the agent was last sent to
};
