// One customer of the vending row: walks to the spot the planner gives it, waits there (and
// moves up when sent on), uses its machine for 30 s at the front spot, pays into it and
// walks off to the end position, where it is removed 45 s after paying.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_mesh_agent.h"

class VendingMachineHandler;

class VendingCustomer : public engine::Component {
  GS_COMPONENT(VendingCustomer)
 public:
  static constexpr float kArriveDistance = 0.5f;
  static constexpr float kFaceSeconds = 0.5f;
  static constexpr float kUseSeconds = 30.0f;
  static constexpr int kMinCoins = 10;
  static constexpr int kMaxCoinsExcluded = 20;  // 10 to 19 coins
  static constexpr int kRpPerPurchase = 5;
  static constexpr float kRemoveAfter = 45.0f;

  engine::Handle<engine::Transform> Destination;
  bool IsPurchasingPoint = false;
  bool MoveTowardDestination = false;
  engine::Handle<engine::NavMeshAgent> agent;
  engine::Handle<engine::Animator> anim;
  engine::Handle<VendingMachineHandler> VendingMachine;
  int VendingMachineNo = 0, PositionNo = 0;
  bool PurcasheDone = false;
  bool WaitingPoistion = false;
  bool DesitnationSet = false;

  void Start() override;
  void Update() override;

  // Called by the planner only.
  void SetDestination(int VendingMachine_No, int Position_No);

  // At its current destination and standing (after the turn to face the machine began).
  bool standing() const { return arrived_; }
  // Using the machine at the front spot now.
  bool usingMachine() const { return using_; }

 private:
  VendingMachineHandler* handler() const;
  engine::GameObject* machineModel() const;
  void faceMachine();
  engine::Routine UseMachine();
  void CompletePurchase();

  bool arrived_ = false;
  bool using_ = false;
};
