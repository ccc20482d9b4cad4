// Navigation elements and the list of those switched on.
#include "kits/hud_navigation/navigation_element.h"

#include <algorithm>

namespace kits {

// Enabling an element puts it into a registry shared through the current runtime, and disabling
// takes it out again.
GS_METHODS(NavigationElement, {"ShowMarker", &NavigationElement::ShowMarker},
           {"HideMarker", &NavigationElement::HideMarker})

void NavigationElement::OnEnable() { NavigationRegistry::get().add(this); }

void NavigationElement::OnDisable() {
  // The lookup can come back null; the element then has no list to leave and the removal is
  // skipped.
  if (auto* r = engine::Runtime::current().findService<NavigationRegistry>()) r->remove(this);
}

NavigationRegistry& NavigationRegistry::get() { return engine::Runtime::current().service<NavigationRegistry>(); }

void NavigationRegistry::add(NavigationElement* e) {
  // An element added twice keeps its first place in the order.
  if (std::find(elements_.begin(), elements_.end(), e) == elements_.end()) elements_.push_back(e);
}

void NavigationRegistry::remove(NavigationElement* e) { std::erase(elements_, e); }

}  // namespace kits
