// Nozzle and spray gun models.
#include "scenes/station/hand_tools.h"

#include "scenes/common/shapes.h"
#include "scenes/station/layout.h"

namespace scenes::station {

using namespace engine;

namespace {

constexpr Color kRubber{0.07f, 0.07f, 0.08f};
constexpr Color kSteel{0.72f, 0.74f, 0.78f};
constexpr Color kLever{0.80f, 0.80f, 0.82f};

// Along +x: a cylinder's own axis is y, turned round z.
constexpr float kAlongX = -90;
// Along +z: turned round x.
constexpr float kAlongZ = 90;

constexpr float kSeen = 30;  // metres: farther away the parts are too small to draw

void part(Transform& root, const char* name, MeshKind mesh, Vec3 at, Vec3 size, Color c, Vec3 euler = {}) {
  shape({.name = name, .mesh = mesh, .position = at, .size = size, .color = c, .euler = euler, .parent = &root,
         .drawDistance = kSeen});
}

}  // namespace

Transform& nozzleModel(Transform& root) {
  part(root, "NozzleBody", MeshKind::Box, {0.02f, 0.03f, 0}, {0.15f, 0.075f, 0.06f}, palette::kNozzle);
  part(root, "NozzleGrip", MeshKind::Box, {-0.12f, 0.005f, 0}, {0.15f, 0.05f, 0.052f}, palette::kPumpRed,
       {0, 0, 12});
  part(root, "NozzleCuff", MeshKind::Cylinder, {-0.215f, -0.017f, 0}, {0.05f, 0.06f, 0.05f}, kRubber,
       {0, 0, kAlongX + 12});
  // The lever under the body, and the guard that closes round it from the grip to the body.
  part(root, "NozzleLever", MeshKind::Box, {-0.055f, -0.032f, 0}, {0.12f, 0.014f, 0.03f}, kLever, {0, 0, 8});
  part(root, "NozzleGuard", MeshKind::Box, {-0.05f, -0.07f, 0}, {0.17f, 0.014f, 0.04f}, kRubber, {0, 0, 10});
  part(root, "NozzleGuardPost", MeshKind::Box, {0.035f, -0.038f, 0}, {0.016f, 0.07f, 0.04f}, kRubber);
  // The spout: a collar, a long straight run tipped down a little, and a steeper end.
  part(root, "NozzleCollar", MeshKind::Cylinder, {0.105f, 0.035f, 0}, {0.05f, 0.035f, 0.05f}, kRubber,
       {0, 0, kAlongX});
  part(root, "NozzleSpout", MeshKind::Cylinder, {0.194f, 0.022f, 0}, {0.024f, 0.15f, 0.024f}, kSteel,
       {0, 0, kAlongX - 10});
  part(root, "NozzleSpoutEnd", MeshKind::Cylinder, {0.287f, -0.004f, 0}, {0.022f, 0.05f, 0.022f}, kSteel,
       {0, 0, kAlongX - 35});
  return point("NozzleHoseEnd", {-0.245f, -0.023f, 0}, &root)->transform();
}

Transform& sprayGunModel(Transform& root) {
  part(root, "GunBody", MeshKind::Box, {0, 0.02f, 0.0f}, {0.06f, 0.08f, 0.2f}, palette::kWaterGun);
  part(root, "GunGrip", MeshKind::Box, {0, -0.07f, -0.07f}, {0.045f, 0.14f, 0.06f}, kRubber, {15, 0, 0});
  part(root, "GunTrigger", MeshKind::Box, {0, -0.045f, -0.015f}, {0.016f, 0.05f, 0.016f}, palette::kLaneYellow,
       {20, 0, 0});
  part(root, "GunGuard", MeshKind::Box, {0, -0.078f, -0.005f}, {0.03f, 0.012f, 0.075f}, kRubber);
  part(root, "GunGuardPost", MeshKind::Box, {0, -0.05f, 0.03f}, {0.03f, 0.06f, 0.012f}, kRubber);
  part(root, "GunHead", MeshKind::Cylinder, {0, 0.02f, 0.115f}, {0.04f, 0.03f, 0.04f}, kRubber, {kAlongZ, 0, 0});
  part(root, "GunLance", MeshKind::Cylinder, {0, 0.02f, 0.26f}, {0.018f, 0.27f, 0.018f}, kSteel, {kAlongZ, 0, 0});
  part(root, "GunTip", MeshKind::Cylinder, {0, 0.02f, 0.405f}, {0.03f, 0.03f, 0.03f}, palette::kWaterGun,
       {kAlongZ, 0, 0});
  return point("GunHoseInlet", {0, -0.145f, -0.095f}, &root)->transform();
}

}  // namespace scenes::station
