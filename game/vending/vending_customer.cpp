// A vending customer's walk, wait, use of the machine and payment.
#include "game/vending/vending_customer.h"

#include <cmath>

#include "engine/store/prefs.h"
#include "game/core/hud/station_links.h"
#include "game/core/pedestrian.h"
#include "game/core/pref_constaint.h"
#include "game/vending/vending_machine_handler.h"
#include "kits/tween/tween.h"
#include "engine/core/saturate.h"

using engine::Prefs;
namespace K = PrefConstaint;

// Takes a vending customer through waiting places to the machine, then away. SetDestination
// assigns a place, Update walks there and handles the arrival once, and at the purchasing point
// UseMachine waits before CompletePurchase pays. Places belong to the handler's shared list, so
// each IsOccupied flag has to be released on moving on.
GS_NO_METHODS(VendingCustomer)

void VendingCustomer::Start() {
  agent = GetComponent<engine::NavMeshAgent>();
  anim = GetComponent<engine::Animator>();
  VendingMachine = VendingMachineHandler::instance;
}

VendingMachineHandler* VendingCustomer::handler() const {
  // Falls back to the current instance when none existed at Start or the stored one is gone.
  return VendingMachine ? VendingMachine.get() : VendingMachineHandler::instance.get();
}

engine::GameObject* VendingCustomer::machineModel() const {
  VendingMachineHandler* h = handler();
  if (!h || VendingMachineNo < 0 || VendingMachineNo >= static_cast<int>(h->VendingMachineInfo.size())) return nullptr;
  return h->VendingMachineInfo[static_cast<size_t>(VendingMachineNo)].VendingMachineModel.get();
}

void VendingCustomer::SetDestination(int VendingMachine_No, int Position_No) {
  VendingMachineHandler* h = handler();
  if (!h) return;
  VendingMachineTransform* next = h->spot(VendingMachine_No, Position_No);
  // An unknown place leaves the customer's present place and destination untouched.
  if (!next) return;
  // Has to run before the numbers below are overwritten, as they name the place being left. Moving
  // from place 2 to 1 frees 2; place 0 is freed in CompletePurchase. The new place is not marked
  // occupied here.
  if (WaitingPoistion)
    if (VendingMachineTransform* previous = h->spot(VendingMachineNo, PositionNo)) previous->IsOccupied = false;
  VendingMachineNo = VendingMachine_No;
  PositionNo = Position_No;
  if (Position_No == 0) {
    IsPurchasingPoint = true;
    WaitingPoistion = false;
  } else {
    WaitingPoistion = true;
  }
  Destination = next->Pos;
  MoveTowardDestination = true;
}

void VendingCustomer::Update() {
  if (!MoveTowardDestination || !Destination) return;
  const engine::Vec3 goal = Destination->position();
  // Measured in all three axes, so a height difference counts towards kArriveDistance.
  if (engine::Distance(transform().position(), goal) > kArriveDistance) {
    arrived_ = false;
    Pedestrian::Walk(agent.get(), anim.get());
    if (agent) agent->SetDestination(goal);
    return;
  }
  // Arriving happens once per destination; standing there asks for nothing more.
  if (arrived_) return;
  // Cleared again whenever the customer is farther away, so a new destination gets its own
  // arrival.
  arrived_ = true;
  faceMachine();
  Pedestrian::Stop(agent.get(), anim.get());
  // PurcasheDone keeps the arrival at the exit from starting another purchase.
  if (IsPurchasingPoint && !PurcasheDone && !using_) {
    using_ = true;
    StartCoroutine(UseMachine());
  }
}

// A turn about the vertical axis only, towards the machine.
void VendingCustomer::faceMachine() {
  engine::GameObject* model = machineModel();
  if (!model) return;
  const engine::Vec3 d = model->transform().position() - transform().position();
  // With the machine straight above or below there is no direction to turn to.
  if (std::abs(d.x) + std::abs(d.z) < 1e-4f) return;
  // Yaw is measured from the z axis: a machine at x +1, z 0 gives 90 degrees.
  const float yaw = std::atan2(d.x, d.z) * engine::kRad2Deg;
  tween::Rotate(&gameObject(), {0, yaw, 0}, kFaceSeconds);
}

engine::Routine VendingCustomer::UseMachine() {
  co_await engine::wait(kUseSeconds);
  CompletePurchase();
}

void VendingCustomer::CompletePurchase() {
  using_ = false;
  VendingMachineHandler* h = handler();
  // MoveTowardDestination is still set, so the next Update starts the walk to the exit.
  if (h) Destination = h->EndPosition;
  arrived_ = false;
  if (h)
    if (VendingMachineTransform* front = h->spot(VendingMachineNo, PositionNo)) front->IsOccupied = false;
  if (h) h->RemoveCustomerFromList(&gameObject());
  PurcasheDone = true;
  const std::string key = K::Key(K::VendineMachine, VendingMachineNo);
  // The same key MachineTokenDoor reads, so the coins appear on that machine's token.
  Prefs::SetInt(key, engine::addSaturated(Prefs::GetInt(key), engine::Random::Range(kMinCoins, kMaxCoinsExcluded)));
  Prefs::SetInt(K::Rp, engine::addSaturated(Prefs::GetInt(K::Rp), kRpPerPurchase));
  // Delayed, which leaves time for the walk out.
  engine::Destroy(&gameObject(), kRemoveAfter);
  // Until the first collection ever, the player is led to the coins.
  if (Prefs::GetInt(K::FirstTimeVendineMachine) == 0) StationLinks::ShowPath(machineModel());
}
