// Binding checks for listener lists.
#include "engine/ui/ui_event.h"

#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace engine::ui::detail {

// Supports listeners bound by name. The check runs as a listener is added and, for an unknown
// name, logs the methods the component does have before asserting; callBound later makes the call
// by name alone, so the event's arguments are not passed on.
void checkBinding(const Component* target, std::string_view method) {
  GS_ASSERT(target != nullptr, "a listener bound by name needs a component");
  if (target->methods().has(method)) return;
  std::string known;
  for (const std::string& n : target->methods().names()) known += (known.empty() ? "" : ", ") + n;
  Log::Error("Cannot bind '" + std::string(method) + "': " + std::string(target->typeName()) +
             " has no method of that name (it has: " + (known.empty() ? "none" : known) + ").");
  GS_ASSERT(false, "listener bound to a method name its component does not have");
}

void callBound(Component& target, const std::string& method) { target.CallMethod(method); }

}  // namespace engine::ui::detail
