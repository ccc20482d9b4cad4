// The player's contacts with a vending trigger.
#include "game/vending/vending_trigger_handler.h"

#include "engine/physics/collider.h"

// Turns trigger contacts into events by the other object's Player tag alone; no state is kept, so
// each tagged entry or exit fires again.
GS_NO_METHODS(VendingTriggerHandler)

void VendingTriggerHandler::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) TriggerEnter.Invoke();
}

void VendingTriggerHandler::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) TriggerExit.Invoke();
}
