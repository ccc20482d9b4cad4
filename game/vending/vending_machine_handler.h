// The vending row's manager: the machines, their customers (a generator that creates them
// and a planner that sends each to a free spot), and buying a machine through the offer
// panel. Customers come only once the task chain is done and while the pole is on.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/selectable.h"
#include "game/vending/vending_machine.h"

class VendingMachineHandler : public engine::Component {
  GS_COMPONENT(VendingMachineHandler)
 public:
  static inline engine::Handle<VendingMachineHandler> instance;

  static constexpr float kFirstCustomerDelay = 5.0f;
  static constexpr float kPlanDelay = 0.1f;
  static constexpr float kNextCustomerDelay = 0.5f;

  // The offer panel, its buy button (whose child text shows the price) and the machine on offer.
  engine::Handle<engine::GameObject> UnlockPannel;
  engine::Handle<engine::ui::Button> UnlockBtn;
  int MachineIndex = 0;

  std::vector<VendingMachine> VendingMachineInfo;
  std::vector<engine::ObjectTemplate> VendingCustomers;
  engine::Handle<engine::Transform> SpawnPos;
  // The customers not yet done, in creation order.
  std::vector<engine::Handle<engine::GameObject>> Customer;
  engine::Handle<engine::Transform> EndPosition;
  // Customers allowed at once: every spot of every machine in service.
  int Limit = 0;

  void Awake() override;
  void Start() override;

  // Customers: called at start, by the station when it opens, after a machine is bought
  // and after every purchase.
  void GenetrateCustomer();
  void CheckLimit();
  engine::Routine SpawnCustomer();
  engine::Routine CheckFreeDestination();
  void CheckNewFreeDestination();
  void RemoveCustomerFromList(engine::GameObject* customer);

  // Buying machines.
  void CheckVendingMachineUnlocking();
  void ShowUnlockPannel(int VendingIndex);
  void CloseUnlockPannel();
  void UnlockVendingMachine();

  // The spot a customer was sent to, or null for numbers that name none.
  VendingMachineTransform* spot(int machine, int position);
  // Generators started so far (each GenetrateCustomer that passed its check starts one).
  int generatorsStarted() const { return generators_; }

 private:
  int liveCustomers();
  // The free spot of a machine in service with the lowest spot index, ties to the
  // machine listed first.
  bool firstFreeSpot(int& machine, int& position) const;

  int generators_ = 0;
};
