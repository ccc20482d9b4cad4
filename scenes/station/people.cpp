// The pedestrian figure and its walk.
#include "scenes/station/people.h"

#include "scenes/common/shapes.h"

namespace scenes::station {

using namespace engine;

namespace {

constexpr Color kHair{0.22f, 0.15f, 0.10f, 1};
constexpr Color kShoe{0.12f, 0.10f, 0.09f, 1};

// A limb hangs from its joint: the joint is the moving part, the shape sits below it, and
// its end (a hand or a shoe) swings with it.
Transform& limb(Transform& root, const char* joint, Vec3 at, Vec3 size, Color c) {
  GameObject* j = point(joint, at, &root);
  shape({.name = std::string(joint) + "Shape", .mesh = MeshKind::Capsule, .position = {0, -size.y / 2, 0},
         .size = size, .color = c, .parent = &j->transform()});
  return j->transform();
}

PoseTrack swing(const char* path, float degrees) {
  return PoseTrack{path, false, true, {{0, {}, {degrees, 0, 0}}, {0.5f, {}, {-degrees, 0, 0}}, {1, {}, {degrees, 0, 0}}}};
}
PoseTrack still(const char* path) { return PoseTrack{path, false, true, {{0, {}, {}}}}; }

}  // namespace

void personFigure(Transform& root, const PersonLook& look) {
  shape({.name = "Torso", .mesh = MeshKind::Capsule, .position = {0, 1.2f, 0}, .size = {0.46f, 0.75f, 0.3f},
         .color = look.shirt, .parent = &root});
  shape({.name = "Head", .mesh = MeshKind::Sphere, .position = {0, 1.75f, 0}, .size = {0.3f, 0.32f, 0.3f},
         .color = look.skin, .parent = &root});
  shape({.name = "Hair", .mesh = MeshKind::Sphere, .position = {0, 1.82f, -0.02f}, .size = {0.31f, 0.2f, 0.31f},
         .color = kHair, .parent = &root});
  shape({.name = "Neck", .mesh = MeshKind::Cylinder, .position = {0, 1.6f, 0}, .size = {0.12f, 0.1f, 0.12f},
         .color = look.skin, .parent = &root});
  for (const char* leg : {"LegL", "LegR"}) {
    const float x = leg[3] == 'L' ? -0.11f : 0.11f;
    Transform& j = limb(root, leg, {x, 0.86f, 0}, {0.17f, 0.86f, 0.17f}, look.trousers);
    shape({.name = "Shoe", .position = {0, -0.8f, 0.05f}, .size = {0.15f, 0.1f, 0.28f}, .color = kShoe, .parent = &j});
  }
  for (const char* arm : {"ArmL", "ArmR"}) {
    const float x = arm[3] == 'L' ? -0.3f : 0.3f;
    Transform& j = limb(root, arm, {x, 1.5f, 0}, {0.12f, 0.65f, 0.12f}, look.shirt);
    shape({.name = "Hand", .mesh = MeshKind::Sphere, .position = {0, -0.66f, 0}, .size = {0.11f, 0.12f, 0.11f},
           .color = look.skin, .parent = &j});
  }
}

std::shared_ptr<const AnimatorController> personClips() {
  static const auto clips = [] {
    auto c = std::make_shared<AnimatorController>();
    c->params = {{"Walk", false}};
    c->states = {
        {"Idle", 0, false, {}, {still("LegL"), still("LegR"), still("ArmL"), still("ArmR")}},
        {"Walk", 0.9f, true, {}, {swing("LegL", 28), swing("LegR", -28), swing("ArmL", -22), swing("ArmR", 22)}},
    };
    c->transitions = {{"Idle", "Walk", "Walk", true}, {"Walk", "Idle", "Walk", false}};
    return std::shared_ptr<const AnimatorController>(c);
  }();
  return clips;
}

}  // namespace scenes::station
