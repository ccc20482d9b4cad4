// The objects of the station that builders hand to each other and to later features. Every
// object also carries a stable name, which scripted play and tests find it by.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/ui/ui.h"

namespace scenes::station {

struct StationRefs {
  // World.
  engine::GameObject* ground = nullptr;
  engine::GameObject* forecourt = nullptr;
  engine::GameObject* carSpawn = nullptr;     // "CarSpawnPos"
  engine::GameObject* endPos = nullptr;       // "EndPos" zone
  engine::GameObject* pump = nullptr;         // "Pump"
  engine::GameObject* petrolPipe = nullptr;   // "PetrolPipe" nozzle
  engine::GameObject* pumpZone = nullptr;     // "PumpZone", tag "GasStation"
  engine::GameObject* shop = nullptr;         // "Shop" group
  engine::GameObject* counter = nullptr;      // "Counter" desk
  engine::GameObject* counterZone = nullptr;  // "CounterZone", tag "Counter"
  engine::GameObject* computer = nullptr;     // "Computer"
  std::vector<engine::GameObject*> shelves;   // "P1".."P5"
  std::vector<engine::GameObject*> shelfDisplays;  // "ShelfStock1".."5", the stock on show
  std::vector<engine::GameObject*> queue;     // "First", "Second", "Third", "EndPoss"
  engine::GameObject* shopBarCode = nullptr;  // "ShopBarCode", the scanner on the counter
  engine::GameObject* scannerManager = nullptr;  // "BarCodeScannerManager"
  engine::GameObject* trashBin = nullptr;     // "TrashBoxContanair"
  engine::GameObject* trashThrowPos = nullptr;
  engine::GameObject* firstTask = nullptr;    // "FirstTask" group of trash
  engine::GameObject* washBay = nullptr;
  engine::GameObject* washZone = nullptr;     // tag "GasStation2"
  engine::GameObject* unlockZone = nullptr;   // "UnlockTrigeer", tag "Unlock"
  engine::GameObject* waterTank = nullptr;
  std::vector<engine::GameObject*> washDoors;  // "WashDoorLeft", "WashDoorRight": the hinges
  engine::GameObject* waterGunTanki = nullptr;  // the gun resting on the tank
  engine::GameObject* carWashBoundry = nullptr;
  std::vector<engine::GameObject*> vendingMachines;  // "VendingMachine0".."2"
  engine::GameObject* vendingHandler = nullptr;      // "VendingMachineHandler"
  engine::GameObject* petrolTank = nullptr;   // "PetrolTank"
  engine::GameObject* tap = nullptr;          // "Tap"
  engine::GameObject* truckStop = nullptr;    // "TruckStop", tag "GasStation"
  engine::GameObject* truckSpawn = nullptr;   // "TruckSpawnpos"
  engine::GameObject* pole = nullptr;         // "Pole", tag "Pole"
  engine::GameObject* poleHandle = nullptr;   // "PoleHandle"; first child the marker
  engine::GameObject* player = nullptr;       // "Player"
  engine::GameObject* playerCamera = nullptr;
  engine::GameObject* startingAnimation = nullptr;  // "StartingAnimation"
  // Decoration: the shop's outside walls take the paint packs, the inside walls the colour
  // shop (the preview above the rail, the bought colour below it); pictures hang inside.
  std::shared_ptr<engine::Material> shopOutsideWall;
  std::shared_ptr<engine::Material> shopInsideWall;
  std::shared_ptr<engine::Material> shopInsidePreview;
  std::vector<engine::GameObject*> wallPictures;  // "WallPicture0".."7"
  engine::GameObject* paintCamera = nullptr;        // "PaintCamera", the shop from outside
  engine::GameObject* paintInsideCamera = nullptr;  // "PaintInsideCamera"

  // HUD.
  engine::ui::Canvas* hud = nullptr;          // "HUD"
  engine::ui::Text* taskText = nullptr;       // "TaskText"
  engine::ui::Text* warningText = nullptr;    // "WarningText"
  engine::GameObject* taskCompleteImg = nullptr;
  engine::ui::Text* adCountdownText = nullptr;  // "AdCountdownText"
  engine::GameObject* touchControls = nullptr;  // "TouchControlsPanel"
  engine::ui::Canvas* navigationCanvas = nullptr;  // "NavigationCanvas"
  engine::GameObject* crossHair = nullptr;
  engine::GameObject* basketButton = nullptr;      // "BasketButton"
  engine::GameObject* barCodeScannerBtn = nullptr;  // "BarCodeScannerBtn"
  engine::GameObject* poleBtn = nullptr;            // "PoleBtn"
  engine::GameObject* computerPannel = nullptr;     // "ComputerPannel"
  // The order buttons the task chain drives: dust bin, scanner, stock, gas, gas order.
  std::vector<engine::GameObject*> computerButtons;
};

}  // namespace scenes::station
