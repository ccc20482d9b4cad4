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
constexpr Color kAlloy{0.58f, 0.60f, 0.64f};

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
  // Cast alloy body with a rounded back over the valve, the rubber-covered grip behind it.
  part(root, "NozzleBody", MeshKind::Box, {0.02f, 0.028f, 0}, {0.16f, 0.062f, 0.054f}, kAlloy);
  part(root, "NozzleCap", MeshKind::Cylinder, {0.015f, 0.058f, 0}, {0.054f, 0.15f, 0.054f}, kAlloy,
       {0, 0, kAlongX});
  part(root, "NozzleGrip", MeshKind::Capsule, {-0.125f, 0.008f, 0}, {0.05f, 0.17f, 0.052f}, palette::kPumpRed,
       {0, 0, kAlongX + 12});
  part(root, "NozzleCuff", MeshKind::Cylinder, {-0.215f, -0.012f, 0}, {0.046f, 0.05f, 0.046f}, kRubber,
       {0, 0, kAlongX + 12});
  // The lever under the body, and the guard that closes round it from the grip to the body.
  part(root, "NozzleLever", MeshKind::Box, {-0.055f, -0.03f, 0}, {0.12f, 0.014f, 0.03f}, kLever, {0, 0, 8});
  part(root, "NozzleGuard", MeshKind::Box, {-0.05f, -0.068f, 0}, {0.17f, 0.012f, 0.036f}, kRubber, {0, 0, 10});
  part(root, "NozzleGuardPost", MeshKind::Box, {0.035f, -0.036f, 0}, {0.014f, 0.066f, 0.036f}, kRubber);
  // The spout: a rubber boot where it leaves the body, a long steel run tipped down a little,
  // and a steeper end.
  part(root, "NozzleBoot", MeshKind::Cylinder, {0.125f, 0.03f, 0}, {0.052f, 0.07f, 0.052f}, kRubber,
       {0, 0, kAlongX - 4});
  part(root, "NozzleSpout", MeshKind::Cylinder, {0.235f, 0.019f, 0}, {0.028f, 0.17f, 0.028f}, kSteel,
       {0, 0, kAlongX - 8});
  part(root, "NozzleSpoutEnd", MeshKind::Cylinder, {0.337f, -0.004f, 0}, {0.026f, 0.055f, 0.026f}, kSteel,
       {0, 0, kAlongX - 32});
  return point("NozzleHoseEnd", {-0.24f, -0.018f, 0}, &root)->transform();
}

Transform& sprayGunModel(Transform& root) {
  part(root, "GunBody", MeshKind::Box, {0, 0.02f, 0.0f}, {0.06f, 0.08f, 0.2f}, palette::kWaterGun);
  part(root, "GunCap", MeshKind::Cylinder, {0, 0.06f, 0}, {0.06f, 0.2f, 0.06f}, palette::kWaterGun, {kAlongZ, 0, 0});
  part(root, "GunGrip", MeshKind::Capsule, {0, -0.075f, -0.07f}, {0.045f, 0.16f, 0.055f}, kRubber, {15, 0, 0});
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
