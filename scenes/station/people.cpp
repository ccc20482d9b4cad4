// The pedestrian figure and its walk.
#include "scenes/station/people.h"

#include "scenes/common/shapes.h"

namespace scenes::station {

using namespace engine;

namespace {

// Set by the hair, the highest part: centre 1.82 plus half of 0.2 gives 1.92. Change it if the top
// of the figure moves.
constexpr float kNaturalHeight = 1.92f;  // of the figure as built, before its scale
constexpr Color kShoe{0.12f, 0.10f, 0.09f, 1};

// A limb hangs from its joint: the joint is the moving part, the shape sits below it, and
// its end (a hand or a shoe) swings with it.
Transform& limb(Transform& root, const char* joint, Vec3 at, Vec3 size, Color c) {
  // The joint sits at the limb's upper end and the capsule's centre half a length lower, so
  // turning the joint swings the whole limb from the top.
  GameObject* j = point(joint, at, &root);
  shape({.name = std::string(joint) + "Shape", .mesh = MeshKind::Capsule, .position = {0, -size.y / 2, 0},
         .size = size, .color = c, .parent = &j->transform()});
  return j->transform();
}

// The first and last keys hold the same angle, so the loop closes without a jump. A negative angle
// starts the limb on the opposite swing.
PoseTrack swing(const char* path, float degrees) {
  return PoseTrack{path, false, true, {{0, {}, {degrees, 0, 0}}, {0.5f, {}, {-degrees, 0, 0}}, {1, {}, {degrees, 0, 0}}}};
}
// A single key at zero rotation, so that standing still straightens a limb that was caught in
// mid-stride.
PoseTrack still(const char* path) { return PoseTrack{path, false, true, {{0, {}, {}}}}; }

}  // namespace

// The names Body, LegL, LegR, ArmL and ArmR are also the track paths in personClips, so both must
// change together.
void personFigure(Transform& root, const PersonLook& look) {
  GameObject* body = point("Body", {}, &root);
  // The scale is uniform, so girth shrinks with height: at 0.96 m, k is 0.5 and a girth of 0.46
  // comes out 0.23 wide.
  const float k = look.height / kNaturalHeight;
  body->transform().setLocalScale({k, k, k});
  Transform& b = body->transform();
  const float w = look.girth;
  shape({.name = "Torso", .mesh = MeshKind::Capsule, .position = {0, 1.2f, 0}, .size = {w, 0.75f, 0.3f},
         .color = look.shirt, .parent = &b});
  if (look.female)
    shape({.name = "Skirt", .mesh = MeshKind::Cylinder, .position = {0, 0.84f, 0}, .size = {w + 0.1f, 0.36f, 0.4f},
           .color = look.trousers, .parent = &b});
  shape({.name = "Head", .mesh = MeshKind::Sphere, .position = {0, 1.75f, 0}, .size = {0.3f, 0.32f, 0.3f},
         .color = look.skin, .parent = &b});
  shape({.name = "Hair", .mesh = MeshKind::Sphere, .position = {0, 1.82f, -0.02f}, .size = {0.31f, 0.2f, 0.31f},
         .color = look.hair, .parent = &b});
  if (look.female)
    shape({.name = "HairLong", .position = {0, 1.66f, -0.13f}, .size = {0.28f, 0.36f, 0.07f}, .color = look.hair,
           .parent = &b});
  // A nose, so the way the figure faces shows.
  shape({.name = "Nose", .position = {0, 1.74f, 0.15f}, .size = {0.05f, 0.07f, 0.06f}, .color = look.skin,
         .parent = &b});
  shape({.name = "Neck", .mesh = MeshKind::Cylinder, .position = {0, 1.6f, 0}, .size = {0.12f, 0.1f, 0.12f},
         .color = look.skin, .parent = &b});
  for (const char* leg : {"LegL", "LegR"}) {
    // The fourth letter of the name gives the side, L being -x. With the default girth the legs
    // stand at 0.11 either side.
    const float x = (leg[3] == 'L' ? -1 : 1) * w * 0.24f;
    Transform& j = limb(b, leg, {x, 0.86f, 0}, {0.17f, 0.86f, 0.17f}, look.trousers);
    shape({.name = "Shoe", .position = {0, -0.8f, 0.05f}, .size = {0.15f, 0.1f, 0.28f}, .color = kShoe, .parent = &j});
  }
  for (const char* arm : {"ArmL", "ArmR"}) {
    // At girth 0.46 the arm's centre is at 0.30 and its inner edge at 0.24, just clear of the
    // torso's 0.23.
    const float x = (arm[3] == 'L' ? -1 : 1) * (w / 2 + 0.07f);
    Transform& j = limb(b, arm, {x, 1.5f, 0}, {0.12f, 0.65f, 0.12f}, look.shirt);
    shape({.name = "Hand", .mesh = MeshKind::Sphere, .position = {0, -0.66f, 0}, .size = {0.11f, 0.12f, 0.11f},
           .color = look.skin, .parent = &j});
  }
}

std::shared_ptr<const AnimatorController> personClips() {
  // Built on the first call and then shared by every figure, which is why it is handed out as
  // const.
  static const auto clips = [] {
    auto c = std::make_shared<AnimatorController>();
    c->params = {{"Walk", false}};
    // Left and right limbs swing opposite ways, and each arm goes against the leg on its own side,
    // as in a natural walk.
    c->states = {
        {"Idle", 0, false, {}, {still("Body/LegL"), still("Body/LegR"), still("Body/ArmL"), still("Body/ArmR")}},
        {"Walk", 0.9f, true, {},
         {swing("Body/LegL", 28), swing("Body/LegR", -28), swing("Body/ArmL", -22), swing("Body/ArmR", 22)}},
    };
    // In the first entry, the second "Walk" is the flag and the one before it the state; the last
    // value is what the flag must be for the change.
    c->transitions = {{"Idle", "Walk", "Walk", true}, {"Walk", "Idle", "Walk", false}};
    return std::shared_ptr<const AnimatorController>(c);
  }();
  return clips;
}

}  // namespace scenes::station
