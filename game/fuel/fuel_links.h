// What the fuel service touches in other managers: the task line, the HUD's waiting
// markers and full-screen switches, and the fuel pipe. Each goes through its owner's
// static instance field; with no owner in the scene the call does nothing.
#pragma once

#include <string_view>

#include "engine/core/engine.h"

namespace FuelLinks {

void SetTaskText(std::string_view text);

// UIHANDLER's markers: CarWaitingImg for fuel cars, WashCarWaitingImg for wash cars.
engine::GameObject* WaitingImg(bool washCar);
// The marker's gauge: the filled image on its first child.
void SetWaitingFill(bool washCar, float fill);
float WaitingFill(bool washCar);
// Touch panel and navigation canvas, off while a full-screen panel is up.
void ShowTouchControls(bool on);
void EnableNavigationCanvas(bool on);

// PlayerRaycastManager's fuel pipe: the guide target, and its meshes shown or hidden.
engine::GameObject* PetrolPipe();
void ShowPetrolPipeMesh(bool on);

}  // namespace FuelLinks
