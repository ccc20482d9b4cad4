// Component: enable switch, and its timed sequences and delayed calls.
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

// Forwards timed sequences, delayed calls and enable changes to the runtime of the owning object,
// passing this component along where the runtime needs to know whose they are. owner_ starts null
// and must be set before these calls.
Transform& Component::transform() const { return owner_->transform(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Before waking or after destruction only the flag changes, and the runtime is not told.
  if (destroyed_ || !awoken_) return;
  // A component switched on under an inactive object still passes false.
  owner_->rt_.setEnabledState(this, on && owner_->activeInHierarchy());
}

RoutineId Component::StartCoroutine(Routine routine) {
  return owner_->rt_.startRoutine(this, std::move(routine));
}
void Component::StopCoroutine(RoutineId id) { owner_->rt_.stopRoutine(id); }
void Component::StopAllCoroutines() { owner_->rt_.stopRoutines(this); }

void Component::Invoke(std::string_view method, float delaySeconds) {
  owner_->rt_.invoke(this, std::string(method), toMicros(delaySeconds), 0);
}
void Component::InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
  // At least one microsecond, so a repeat of zero seconds never passes the 0 that Invoke uses.
  owner_->rt_.invoke(this, std::string(method), toMicros(delaySeconds),
                     std::max<Micros>(1, toMicros(repeatSeconds)));
}
void Component::CancelInvoke() { owner_->rt_.cancelInvoke(this, {}); }
void Component::CancelInvoke(std::string_view method) { owner_->rt_.cancelInvoke(this, method); }
bool Component::IsInvoking(std::string_view method) const { return owner_->rt_.isInvoking(this, method); }
bool Component::IsInvoking() const { return owner_->rt_.isInvoking(this, {}); }

bool Component::CallMethod(std::string_view method) {
  // methods() is virtual, so the lookup uses the concrete class's table.
  const MethodTable::Fn* fn = methods().find(method);
  if (!fn) {
    Log::Error(std::string(typeName()) + " has no method named '" + std::string(method) + "'.");
    return false;
  }
  (*fn)(*this);
  return true;
}

}  // namespace engine
