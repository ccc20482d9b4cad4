// A customer car's visit as a feature that serves it sees it: the fuel service's car visit
// controller owns the state and binds these calls; the car wash asks them of the car its jet
// hits. Unbound, or for an object that is no visiting car, a look-up answers nothing and a
// call does nothing.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/game_object.h"

namespace CarVisitLinks {

struct CarState {
  bool WashingCar = false;
  float TimeToWait = 0;  // seconds left before the car gives up
};

struct Visit {
  std::function<std::optional<CarState>(engine::GameObject& car)> state;
  // Service begins: the countdown stops, the timer bubble and the filler marker go.
  std::function<void(engine::GameObject& car)> StartService;
  // A washed car: it leaves its stop and its driver gets back in.
  std::function<void(engine::GameObject& car)> FinishWash;
};

void Bind(Visit visit);

std::optional<CarState> State(engine::GameObject& car);
void StartService(engine::GameObject& car);
void FinishWash(engine::GameObject& car);

// The hook a wash car's arrival runs: the wash's progress starts again from nothing.
inline constexpr const char* kResetWashProgress = "ResetWashProgress";

}  // namespace CarVisitLinks
