// The vending row's customers: how many may come, the generator that creates them and the
// planner that sends each to a free spot.
#include "game/vending/vending_machine_handler.h"

#include <algorithm>

#include "engine/store/prefs.h"
#include "game/core/hooks.h"
#include "game/core/pref_constaint.h"
#include "game/core/singleton.h"
#include "game/vending/machine_token_door.h"
#include "game/vending/vending_customer.h"

using engine::GameObject;
using engine::Prefs;
namespace K = PrefConstaint;

GS_METHODS(VendingMachineHandler, {"GenetrateCustomer", &VendingMachineHandler::GenetrateCustomer},
           {"CheckLimit", &VendingMachineHandler::CheckLimit},
           {"CheckNewFreeDestination", &VendingMachineHandler::CheckNewFreeDestination},
           {"CheckVendingMachineUnlocking", &VendingMachineHandler::CheckVendingMachineUnlocking},
           {"CloseUnlockPannel", &VendingMachineHandler::CloseUnlockPannel},
           {"UnlockVendingMachine", &VendingMachineHandler::UnlockVendingMachine})

// The station's controller starts the machines through these; the aim's collect button
// opens the coin holder of the machine it rests on.
void VendingMachineHandler::Awake() {
  instance_field::LastOneWins(instance, this);
  engine::Handle<VendingMachineHandler> self(this);
  Hooks::Bind("GenetrateCustomer", [self] { self->GenetrateCustomer(); }, this);
  Hooks::Bind("CheckVendingMachineUnlocking", [self] { self->CheckVendingMachineUnlocking(); }, this);
  Hooks::BindHandAction(
      "VendingMachineCollect",
      [](GameObject* aimed) {
        if (auto* door = aimed ? aimed->GetComponent<MachineTokenDoor>() : nullptr) door->MachineDoorOpen();
      },
      this);
}

void VendingMachineHandler::Start() {
  CheckVendingMachineUnlocking();
  GenetrateCustomer();
}

void VendingMachineHandler::GenetrateCustomer() {
  if (Prefs::GetInt(K::All_task_done) != 1 || Prefs::GetInt(K::PoleHandle) != 1) return;
  CheckLimit();
  ++generators_;
  StartCoroutine(SpawnCustomer());
}

void VendingMachineHandler::CheckLimit() {
  Limit = 0;
  for (const VendingMachine& m : VendingMachineInfo)
    if (!m.Locked) Limit += static_cast<int>(m.VendingMachinePoints.size());
}

int VendingMachineHandler::liveCustomers() {
  std::erase_if(Customer, [](const engine::Handle<GameObject>& c) { return !c; });
  return static_cast<int>(Customer.size());
}

// Several generators may run at once; each tests the live count before it creates one, so
// there are never more customers than spots.
engine::Routine VendingMachineHandler::SpawnCustomer() {
  co_await engine::wait(kFirstCustomerDelay);
  for (int a = 0; a < Limit; ++a) {
    if (liveCustomers() < Limit && !VendingCustomers.empty() && SpawnPos) {
      const int pick = engine::Random::Range(0, static_cast<int>(VendingCustomers.size()));
      GameObject* c = engine::Instantiate(VendingCustomers[static_cast<size_t>(pick)], SpawnPos->position(),
                                          SpawnPos->rotation());
      Customer.emplace_back(c);
      co_await engine::wait(kPlanDelay);
      StartCoroutine(CheckFreeDestination());
      co_await engine::wait(kNextCustomerDelay);
    } else {
      co_await engine::wait(kNextCustomerDelay);
    }
  }
  StartCoroutine(CheckFreeDestination());
}

bool VendingMachineHandler::firstFreeSpot(int& machine, int& position) const {
  size_t spots = 0;
  for (const VendingMachine& m : VendingMachineInfo) spots = std::max(spots, m.VendingMachinePoints.size());
  for (size_t p = 0; p < spots; ++p)
    for (size_t i = 0; i < VendingMachineInfo.size(); ++i) {
      const VendingMachine& m = VendingMachineInfo[i];
      if (m.Locked || p >= m.VendingMachinePoints.size() || m.VendingMachinePoints[p].IsOccupied) continue;
      machine = static_cast<int>(i);
      position = static_cast<int>(p);
      return true;
    }
  return false;
}

// One customer a frame, in list order. A customer's own spot counts as taken, so a waiting
// one moves up when a spot ahead is free; one at a purchasing spot is never planned again.
engine::Routine VendingMachineHandler::CheckFreeDestination() {
  for (size_t i = 0; i < Customer.size(); ++i) {
    GameObject* go = Customer[i].get();
    auto* c = go ? go->GetComponent<VendingCustomer>() : nullptr;
    if (c && !c->IsPurchasingPoint && !c->DesitnationSet) {
      int machine = 0, position = 0;
      if (firstFreeSpot(machine, position)) {
        c->SetDestination(machine, position);
        spot(machine, position)->IsOccupied = true;
        c->DesitnationSet = true;
      }
    }
    co_await engine::nextFrame();
  }
}

void VendingMachineHandler::CheckNewFreeDestination() { StartCoroutine(CheckFreeDestination()); }

void VendingMachineHandler::RemoveCustomerFromList(GameObject* customer) {
  std::erase_if(Customer, [customer](const engine::Handle<GameObject>& c) { return !c || c.get() == customer; });
  for (const engine::Handle<GameObject>& c : Customer)
    if (auto* vc = c->GetComponent<VendingCustomer>()) vc->DesitnationSet = false;
  StartCoroutine(CheckFreeDestination());
  GenetrateCustomer();
}

VendingMachineTransform* VendingMachineHandler::spot(int machine, int position) {
  if (machine < 0 || machine >= static_cast<int>(VendingMachineInfo.size())) return nullptr;
  auto& points = VendingMachineInfo[static_cast<size_t>(machine)].VendingMachinePoints;
  if (position < 0 || position >= static_cast<int>(points.size())) return nullptr;
  return &points[static_cast<size_t>(position)];
}
