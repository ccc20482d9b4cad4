// The spawning routine, one pass at a time.
#include "game/shop/customer_spawn_handler.h"

#include "engine/store/prefs.h"
#include "game/core/hooks.h"
#include "game/core/pref_constaint.h"
#include "game/core/singleton.h"

using namespace engine;
namespace K = PrefConstaint;

GS_METHODS(CustomerSpawnHandler, {"SpawnCustomer", &CustomerSpawnHandler::SpawnCustomer})

void CustomerSpawnHandler::Awake() {
  instance_field::LastOneWins(instance, this);
  // The station's starters (scene start, the pole, a cleaned-up station) run a new pass.
  Handle<CustomerSpawnHandler> self(this);
  Hooks::Bind("StartCustomerSpawner", [self] {
    if (self) self->SpawnCustomer();
  }, this);
}

void CustomerSpawnHandler::SpawnCustomer() {
  ++starts_;
  StartCoroutine(SpawnCustomers());
}

Routine CustomerSpawnHandler::SpawnCustomers() {
  ++passes_;
  if (ActiveCustomers >= kMaxCustomers) {
    co_await wait(kPollSeconds);
    StartCoroutine(SpawnCustomers());
    co_return;
  }
  // Read on every pass: cleaning up or switching the pole back on needs a new start.
  if (Prefs::GetInt(K::Trash) > kTrashLimit || Prefs::GetInt(K::PoleHandle) != 1 || !spawn) co_return;
  if (!create()) co_return;
  spawn = false;
  ++ActiveCustomers;
  co_await wait(kSpawnGapSeconds);
  spawn = true;
  StartCoroutine(SpawnCustomers());
}

GameObject* CustomerSpawnHandler::create() {
  if (Customers.empty() || Pos.empty()) {
    if (!warnedEmpty_) Log::Warning("CustomerSpawnHandler has no customer templates or spawn points; nobody comes.");
    warnedEmpty_ = true;
    return nullptr;
  }
  const auto& tpl = Customers[static_cast<size_t>(Random::Range(0, static_cast<int>(Customers.size())))];
  const Transform* at = Pos[static_cast<size_t>(Random::Range(0, static_cast<int>(Pos.size())))].get();
  GameObject* customer = Instantiate(tpl, at ? at->position() : transform().position(), Quat::identity());
  last_ = customer;
  return customer;
}
