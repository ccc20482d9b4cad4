// The station's ground plan: every place the scene builders and later features use, in
// metres with y up (x east, z north), and the palette that makes each thing recognisable.
#pragma once

#include "engine/core/math.h"

namespace scenes::station {

using engine::Color;
using engine::Vec3;

inline constexpr const char* kSceneName = "DeserScene";

// --- Ground ---------------------------------------------------------------------------
inline constexpr float kForecourtMinX = 35, kForecourtMaxX = 100;
inline constexpr float kForecourtMinZ = 75, kForecourtMaxZ = 128;
inline constexpr float kForecourtTop = 0.05f;
// The road runs west to east; cars enter at the west end and leave at the east end.
inline constexpr float kRoadMinZ = 60, kRoadMaxZ = 70;
inline constexpr float kRoadMinX = -20, kRoadMaxX = 170;
inline constexpr Vec3 kCarSpawnPos{-15, 0.05f, 63};
inline constexpr Vec3 kEndPos{152, 1, 65};  // the end-of-road zone's centre
// Driveways between road and forecourt: in at the west, out at the east.
inline constexpr float kEntryMinX = 40, kEntryMaxX = 50;
inline constexpr float kExitMinX = 74, kExitMaxX = 84;

// --- Pump island and the fuel lane east of it ------------------------------------------
inline constexpr Vec3 kIslandCenter{57.75f, 0.15f, 98.5f};
inline constexpr Vec3 kIslandSize{5.5f, 0.2f, 7};
inline constexpr Vec3 kPumpPos{59.2f, 1.25f, 98.5f};
inline constexpr Vec3 kPetrolPipePos{60.05f, 1.35f, 98.5f};  // the nozzle on the pump's lane side
inline constexpr Vec3 kPumpZoneCenter{64, 1, 98.5f};         // the car stops here, tag "GasStation"
inline constexpr Vec3 kPumpZoneSize{5, 2, 8};
inline constexpr Vec3 kCanopyCenter{60.5f, 5.6f, 98.5f};
inline constexpr Vec3 kCanopySize{15, 0.5f, 12};

// --- Shop -----------------------------------------------------------------------------
inline constexpr float kShopMinX = 40, kShopMaxX = 72;
inline constexpr float kShopMinZ = 129, kShopMaxZ = 147;
inline constexpr float kShopHeight = 5;
inline constexpr float kShopDoorMinX = 57, kShopDoorMaxX = 61;  // gap in the front wall
inline constexpr Vec3 kCounterPos{64, 0.55f, 137};
inline constexpr Vec3 kCounterSize{6, 1.1f, 1};
inline constexpr Vec3 kCounterZoneCenter{64, 1, 140};  // behind the counter up to the desk, tag "Counter"
inline constexpr Vec3 kCounterZoneSize{7, 2, 5};
inline constexpr Vec3 kComputerPos{64, 1.45f, 142.6f};  // on its desk behind the counter
inline constexpr Vec3 kShelfPos[5] = {{43, 1, 136}, {46.5f, 1, 136}, {50, 1, 136}, {43, 1, 143}, {46.5f, 1, 143}};
inline constexpr Vec3 kShelfSize{1, 2, 4.5f};
// Customer queue at the counter, the head first. It runs west towards the shelves, so a
// newcomer reaches the back of it first and a customer leaving for the door never crosses
// it; places are far enough apart that a customer stopping short of its place (1.2 m) is
// inside that place's trigger and nowhere near the next one's.
inline constexpr Vec3 kQueueFirst{63, 0.05f, 135.3f};
inline constexpr Vec3 kQueueSecond{60, 0.05f, 135.3f};
inline constexpr Vec3 kQueueThird{57, 0.05f, 135.3f};
inline constexpr Vec3 kQueueTriggerSize{2, 2, 2};
inline constexpr float kCounterFacingYaw = 0;  // a customer at the head faces the counter (north)
inline constexpr float kQueueFacingYaw = 90;   // the others face the one ahead (east)
// Customers come from the east end of the shop front and leave at its west end.
inline constexpr Vec3 kCustomerSpawnPos[2] = {{76, 0.05f, 123}, {73, 0.05f, 119}};
inline constexpr Vec3 kQueueExit{39.5f, 0.05f, 121};
inline constexpr Vec3 kShopCentre{56, 0.05f, 140};  // "ShopPos"
// Where a browsing customer stands beside each shelf, facing it (west).
inline constexpr Vec3 kShelfSpot[5] = {
    {44.7f, 0.05f, 136}, {48.2f, 0.05f, 136}, {51.8f, 0.05f, 136}, {44.7f, 0.05f, 143}, {48.2f, 0.05f, 143}};
inline constexpr float kShelfSpotYaw = 270;
// The goods of a sale lie on the counter in four slots, in front of the head of the queue.
inline constexpr Vec3 kCounterSlot[4] = {{62.0f, 1.1f, 137}, {62.75f, 1.1f, 137}, {63.5f, 1.1f, 137}, {64.25f, 1.1f, 137}};
inline constexpr Vec3 kTrashBinPos{54.5f, 0.75f, 126.5f};  // by the shop door

// --- Vending row in front of the shop ---------------------------------------------------
inline constexpr Vec3 kVendingPos[3] = {{65.5f, 1.1f, 127}, {67.6f, 1.1f, 127}, {69.7f, 1.1f, 127}};
inline constexpr Vec3 kVendingSize{1.4f, 2.2f, 1};
inline constexpr int kVendingPrice[3] = {250, 500, 800};
// Each machine's spots, in front (south) of it: the purchasing spot, then two waiting spots.
inline constexpr float kVendingSpotZ[3] = {125.6f, 124.4f, 123.2f};
// Vending customers come in at the forecourt's north-east corner and leave by it.
inline constexpr Vec3 kVendingSpawnPos{98, kForecourtTop, 125};
inline constexpr Vec3 kVendingEndPos{98, kForecourtTop, 120.5f};

// --- Wash bay east of the forecourt ---------------------------------------------------
inline constexpr Vec3 kWashBayCenter{91.5f, 0, 103};
inline constexpr Vec3 kWashBaySize{9, 4.5f, 14};
inline constexpr Vec3 kWashZoneCenter{91.5f, 1, 103};  // tag "GasStation2"
inline constexpr Vec3 kWashZoneSize{6, 2, 10};
inline constexpr Vec3 kUnlockZoneCenter{91.5f, 1, 91};  // tag "Unlock", in front of the bay
inline constexpr Vec3 kUnlockZoneSize{7, 2, 4};
inline constexpr Vec3 kWaterTankPos{97.8f, 1.3f, 112};
// The two door leaves close the bay's south entrance, hung a little inside it so that a
// player walking round the bay's corner never brushes them; they swing in against the side
// walls. The wash cars leave by the open north end.
inline constexpr float kWashDoorZ = 96.5f;
// While the water gun is held the player stays within these rails: the bay and its tank.
inline constexpr float kWashAreaMinX = 86.4f, kWashAreaMaxX = 100.0f;
inline constexpr float kWashAreaMinZ = 96.3f, kWashAreaMaxZ = 116.5f;

// --- Station tank on the north strip, and the truck's own lane --------------------------
inline constexpr Vec3 kTankPos{93, 1.7f, 138};  // a horizontal cylinder along x
inline constexpr Vec3 kTankSize{3, 8, 3};       // diameter, length, diameter
inline constexpr Vec3 kTapPos{98.6f, 1.1f, 135.6f};
inline constexpr float kTruckLaneMinX = 101, kTruckLaneMaxX = 107;
inline constexpr Vec3 kTruckStopCenter{104, 1, 132};  // tag "GasStation", off the car lane
inline constexpr Vec3 kTruckStopSize{5, 2, 9};
inline constexpr Vec3 kTruckSpawnPos{125, 0.05f, 63};

// --- Pole switch near the entrance ------------------------------------------------------
inline constexpr Vec3 kPolePos{37.5f, 0, 80};
inline constexpr Vec3 kPriceSignPos{37, 0, 92};
inline constexpr float kPoleHeight = 1.5f;

// --- The first task's trash on the forecourt --------------------------------------------
inline constexpr Vec3 kFirstTaskTrash[5] = {
    {46, 0.2f, 108}, {48.5f, 0.2f, 111.5f}, {44.5f, 0.2f, 113}, {50.5f, 0.2f, 107}, {47, 0.2f, 116}};

// --- Player ---------------------------------------------------------------------------
inline constexpr Vec3 kPlayerStart{74, kForecourtTop, 86};
inline constexpr float kPlayerYaw = -26;   // facing the pump and the shop
inline constexpr float kPlayerPitch = 4;
inline constexpr float kPlayerEyeHeight = 1.6f;

// --- Layers ---------------------------------------------------------------------------
namespace layers {
inline constexpr int kInteractable = 8;
inline constexpr int kGround = 9;
inline constexpr int kPlayer = 10;
inline constexpr int kCar = 11;
inline constexpr int kWashDoor = 12;  // a wash car's mud-covered door panels, seen by the jet
}  // namespace layers

// --- Palette --------------------------------------------------------------------------
namespace palette {
inline constexpr Color kSand{0.86f, 0.74f, 0.52f};
inline constexpr Color kAsphalt{0.22f, 0.22f, 0.24f};
inline constexpr Color kConcrete{0.56f, 0.57f, 0.60f};
inline constexpr Color kLaneWhite{0.95f, 0.95f, 0.92f};
inline constexpr Color kLaneYellow{0.98f, 0.80f, 0.10f};
inline constexpr Color kKerb{0.92f, 0.92f, 0.88f};
inline constexpr Color kPumpRed{0.85f, 0.15f, 0.12f};
inline constexpr Color kPumpScreen{0.15f, 0.85f, 0.35f};
inline constexpr Color kNozzle{0.08f, 0.08f, 0.08f};
inline constexpr Color kCanopy{0.95f, 0.95f, 0.95f};
inline constexpr Color kCanopyStripe{0.85f, 0.15f, 0.12f};
inline constexpr Color kShopWall{0.93f, 0.88f, 0.78f};
inline constexpr Color kShopRoof{0.35f, 0.27f, 0.22f};
inline constexpr Color kShopSign{0.12f, 0.35f, 0.75f};
inline constexpr Color kGlass{0.45f, 0.70f, 0.85f};
inline constexpr Color kFloor{0.80f, 0.78f, 0.74f};
inline constexpr Color kCounter{0.55f, 0.35f, 0.18f};
inline constexpr Color kComputer{0.12f, 0.12f, 0.15f};
inline constexpr Color kComputerScreen{0.25f, 0.65f, 1.0f};
inline constexpr Color kShelf{0.60f, 0.45f, 0.30f};
inline constexpr Color kTrashBin{0.15f, 0.55f, 0.22f};
inline constexpr Color kTrash{0.90f, 0.90f, 0.85f};
inline constexpr Color kWashBay{0.20f, 0.45f, 0.85f};
inline constexpr Color kWater{0.35f, 0.75f, 0.95f};
inline constexpr Color kUnlockZone{0.2f, 0.9f, 0.4f, 0.35f};
inline constexpr Color kWashDoorLeaf{0.85f, 0.88f, 0.92f};
inline constexpr Color kWashRail{0.2f, 0.9f, 0.95f, 0.35f};
inline constexpr Color kWaterGun{0.98f, 0.55f, 0.08f};
inline constexpr Color kMud{0.36f, 0.27f, 0.17f};
inline constexpr Color kVending[3] = {{0.85f, 0.2f, 0.5f}, {0.2f, 0.6f, 0.9f}, {0.95f, 0.6f, 0.1f}};
inline constexpr Color kTank{0.80f, 0.80f, 0.84f};
inline constexpr Color kTap{0.85f, 0.10f, 0.10f};
inline constexpr Color kPipe{0.35f, 0.35f, 0.38f};
inline constexpr Color kPole{0.45f, 0.45f, 0.5f};
inline constexpr Color kPoleBox{0.95f, 0.75f, 0.1f};
inline constexpr Color kHandle{0.1f, 0.1f, 0.1f};
inline constexpr Color kMarker{1.0f, 0.9f, 0.2f, 0.45f};
inline constexpr Color kRock{0.62f, 0.48f, 0.34f};
inline constexpr Color kCactus{0.30f, 0.55f, 0.25f};
// The HUD's buttons: back, close and decline in red; order, buy and confirm in green.
inline constexpr Color kBackRed{0.7f, 0.2f, 0.15f, 1};
inline constexpr Color kGoGreen{0.2f, 0.65f, 0.3f, 0.95f};
}  // namespace palette

}  // namespace scenes::station
