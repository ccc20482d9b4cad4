// The bound calls, held here for the life of the program.
#include "game/core/car_visit_links.h"

#include <utility>

namespace CarVisitLinks {
namespace {
Visit& bound() {
  static Visit v;
  return v;
}
}  // namespace

void Bind(Visit visit) { bound() = std::move(visit); }

std::optional<CarState> State(engine::GameObject& car) {
  return bound().state ? bound().state(car) : std::nullopt;
}

void StartService(engine::GameObject& car) {
  if (bound().StartService) bound().StartService(car);
}

void FinishWash(engine::GameObject& car) {
  if (bound().FinishWash) bound().FinishWash(car);
}

}  // namespace CarVisitLinks
