// What the null backend records: visibility, culling, capsules, transparency order, lines,
// the sun and the scene's settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/render.h"

using namespace engine;

namespace {

// Sets up a scene per test, steps the runtime and reads back the frame that RenderStats kept.
// SetUp makes the tagged camera and the highest quality level, mesh() adds a renderer with its
// place, shape and scale, and frame() runs one step and returns the result. Tests then change
// objects, the render settings or the quality level and call frame() again to see the effect. The
// runtime is a member, so it exists before SetUp creates the first object.
class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* go = GameObject::Create("Main Camera");
    go->setTag("MainCamera");
    cam = go->AddComponent<Camera>();
    // Distances in the tests are chosen against this: at level 5 the view ends at 100, at level 0
    // at 40.
    cam->farClipPlane = 100;
    stats = &rt.service<RenderStats>();
    QualitySettings::SetQualityLevel(5);  // full draw distance
  }
  MeshRenderer* mesh(const char* name, Vec3 at, MeshKind kind = MeshKind::Box, Vec3 scale = Vec3::one()) {
    GameObject* go = GameObject::Create(name);
    go->transform().setPosition(at);
    go->transform().setLocalScale(scale);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = kind;
    return r;
  }
  // Each call advances the runtime by one step, so a change made to the scene shows in the frame
  // of the next call.
  const RenderFrame& frame() {
    rt.step(1.0f / 60);
    return stats->lastFrame();
  }
  Runtime rt;
  Camera* cam = nullptr;
  RenderStats* stats = nullptr;
};

TEST_F(FrameTest, CountsOnlyEnabledRenderersInsideTheView) {
  mesh("Ahead", {0, 0, 10});
  mesh("Behind", {0, 0, -10});
  mesh("FarAway", {0, 0, 150});
  mesh("WideLeft", {-60, 0, 10});
  mesh("Disabled", {0, 0, 12})->setEnabled(false);
  mesh("Hidden", {1, 0, 12})->gameObject().SetActive(false);
  // Its centre lies past the far plane, but with a half size of 5 it reaches from 99 to 109 and so
  // crosses 100.
  MeshRenderer* edge = mesh("BigAtEdge", {0, 0, 104}, MeshKind::Box, {10, 10, 10});

  const RenderFrame& f = frame();
  EXPECT_EQ(f.visibleRenderers, 2) << "Ahead, and the big box whose bounds cross the far plane";
  // Behind, FarAway and WideLeft. The disabled renderer and the one on an inactive object count as
  // neither visible nor culled.
  EXPECT_EQ(f.culledRenderers, 3);
  ASSERT_EQ(f.opaque.size(), 2u);
  // Ahead was made first and is also nearer, so the big box comes second.
  EXPECT_EQ(f.opaque[1].renderer.get(), edge);
  EXPECT_EQ(stats->lastCamera(), cam);
  EXPECT_EQ(stats->frames(), 1);
}

TEST_F(FrameTest, LowQualityShortensTheDrawDistance) {
  mesh("At80", {0, 0, 80});
  EXPECT_EQ(frame().visibleRenderers, 1);
  // The far plane shrinks to 0.4 of 100, which leaves the box at 80 outside.
  QualitySettings::SetQualityLevel(0);
  EXPECT_EQ(frame().visibleRenderers, 0);
  EXPECT_LT(stats->lastFrame().camera.farClip, 80);
}

TEST_F(FrameTest, CullingMaskSkipsLayers) {
  MeshRenderer* r = mesh("OnLayer8", {0, 0, 10});
  r->gameObject().setLayer(8);
  // A layer's number is its bit in the mask, so this clears layer 8 and leaves the others on.
  cam->cullingMask = ~(1u << 8);
  EXPECT_EQ(frame().visibleRenderers, 0);
  cam->cullingMask = 0xFFFFFFFFu;
  EXPECT_EQ(frame().visibleRenderers, 1);
}

TEST_F(FrameTest, CapsuleIsACylinderBetweenTwoSpheresWithRoundEnds) {
  mesh("Person", {0, 0, 10}, MeshKind::Capsule, {0.5f, 1.8f, 0.5f});
  const RenderFrame& f = frame();
  EXPECT_EQ(f.visibleRenderers, 1);
  // One renderer gives three draw items, yet it counts once as visible.
  ASSERT_EQ(f.opaque.size(), 3u);
  EXPECT_EQ(f.opaque[0].mesh, MeshKind::Cylinder);
  // The round ends take half the width each, so the cylinder keeps 1.8 - 2 * 0.25 = 1.3.
  EXPECT_NEAR(f.opaque[0].model.column(1).length(), 1.3f, 1e-5);
  for (int i : {1, 2}) {
    EXPECT_EQ(f.opaque[i].mesh, MeshKind::Sphere);
    // Round: the sphere is as tall as it is wide.
    EXPECT_NEAR(f.opaque[i].model.column(1).length(), 0.5f, 1e-5);
    EXPECT_NEAR(f.opaque[i].model.column(0).length(), 0.5f, 1e-5);
  }
  // The whole capsule spans its height: top of the upper sphere at y = 0.9.
  Vec3 top = f.opaque[2].model.transformPoint({0, 0.5f, 0});
  Vec3 bottom = f.opaque[1].model.transformPoint({0, -0.5f, 0});
  // The sphere centres sit at half the cylinder's length, 0.65, and the radius of 0.25 brings the
  // ends to 0.9 on both sides.
  EXPECT_NEAR(std::max(top.y, bottom.y), 0.9f, 1e-5);
  EXPECT_NEAR(std::min(top.y, bottom.y), -0.9f, 1e-5);
}

TEST_F(FrameTest, TransparentItemsComeFarToNearAfterOpaque) {
  auto glass = Material::Create("Glass", Color{1, 1, 1, 0.5f});
  glass->transparent = true;
  // Made in the order near, far, middle, so neither the order of creation nor its reverse would
  // pass for a sort by distance.
  mesh("Near", {0, 0, 5})->material = glass;
  mesh("Far", {0, 0, 30})->material = glass;
  mesh("Mid", {0, 0, 15})->material = glass;
  mesh("Solid", {0, 0, 20});
  const RenderFrame& f = frame();
  ASSERT_EQ(f.transparent.size(), 3u);
  EXPECT_EQ(f.transparent[0].renderer->gameObject().name(), "Far");
  EXPECT_EQ(f.transparent[1].renderer->gameObject().name(), "Mid");
  EXPECT_EQ(f.transparent[2].renderer->gameObject().name(), "Near");
  EXPECT_EQ(f.opaque.size(), 1u);
}

TEST_F(FrameTest, ChildMeshesUseTheirParentsTransform) {
  GameObject* car = GameObject::Create("Car");
  car->transform().setPosition({0, 0, 20});
  car->transform().setEulerAngles({0, 90, 0});
  car->transform().setLocalScale({2, 2, 2});
  MeshRenderer* wheel = mesh("Wheel", {}, MeshKind::Cylinder);
  // The false keeps the local values as they are instead of preserving the world pose; the next
  // line then places the wheel inside the car.
  wheel->transform().SetParent(&car->transform(), false);
  wheel->transform().setLocalPosition({0, 0, 1});  // 1 forward in car space = 2 m along +x
  const RenderFrame& f = frame();
  ASSERT_EQ(f.opaque.size(), 1u);
  // Transforming the origin gives the item's world position: the car's scale of 2 makes the offset
  // 2, and its turn points it along x, from (0, 0, 20) to (2, 0, 20).
  EXPECT_TRUE(NearlyEqual(f.opaque[0].model.transformPoint({}), {2, 0, 20}, 1e-4f));
  EXPECT_TRUE(NearlyEqual(f.opaque[0].model.transformPoint({}), wheel->transform().position(), 1e-4f));
}

TEST_F(FrameTest, LinesCarryWorldPointsWidthsAndTheirMaterial) {
  GameObject* go = GameObject::Create("Path");
  go->transform().setPosition({5, 0, 0});
  auto* line = go->AddComponent<LineRenderer>();
  line->material = Material::Create("PathMat", Color::yellow());
  line->setWidth(0.5f, 0.2f);
  // The points are now local, so the object's position is added to them.
  line->useWorldSpace = false;
  line->setPositionCount(3);
  line->SetPosition(0, {0, 0.1f, 2});
  line->SetPosition(1, {1, 0.1f, 4});
  line->SetPosition(2, {1, 0.1f, 8});
  {
    LogCapture log;
    // Three positions allow indices 0 to 2. Index 3 logs an error and does not grow the line, as
    // the count of 3 below confirms.
    line->SetPosition(3, {});
    EXPECT_TRUE(log.contains("SetPosition", LogLevel::Error));
  }
  GameObject::Create("Dot")->AddComponent<LineRenderer>()->setPositionCount(1);  // too short to draw

  const RenderFrame& f = frame();
  ASSERT_EQ(f.lines.size(), 1u);
  const LineItem& li = f.lines[0];
  EXPECT_EQ(li.pointCount, 3u);
  EXPECT_FLOAT_EQ(li.startWidth, 0.5f);
  EXPECT_FLOAT_EQ(li.endWidth, 0.2f);
  EXPECT_EQ(li.material->name, "PathMat");
  // Points of the lines lie in one list, and firstPoint says where this line begins. Its second
  // point, x = 1, is moved by the object's 5 to x = 6.
  EXPECT_TRUE(NearlyEqual(f.linePoints[li.firstPoint + 1], {6, 0.1f, 4}));

  // The frame's item must show edits made to the line's material after the earlier frame was
  // built.
  line->material->mainTextureOffset = {-0.25f, 0};
  line->material->color = Color::red();
  EXPECT_EQ(frame().lines[0].material->GetTextureOffset("_MainTex"), (Vec2{-0.25f, 0}));
  EXPECT_EQ(stats->lastFrame().lines[0].material->color, Color::red());
}

TEST_F(FrameTest, SunComesFromTheDirectionalLightsRotation) {
  GameObject* sun = GameObject::Create("Directional Light");
  auto* light = sun->AddComponent<Light>();
  light->intensity = 1.2f;
  // A second light on the same object, so the sun has to be chosen by light type and not by
  // object.
  sun->AddComponent<Light>()->type = LightType::Point;
  sun->transform().setEulerAngles({90, 0, 0});  // straight down
  const RenderFrame& f = frame();
  ASSERT_TRUE(f.sun.present);
  EXPECT_TRUE(NearlyEqual(f.sun.direction, {0, -1, 0}, 1e-5f));
  EXPECT_FLOAT_EQ(f.sun.intensity, 1.2f);
  // Only the point light is left on now.
  light->setEnabled(false);
  EXPECT_FALSE(frame().sun.present) << "a point light is not a sun";
}

TEST_F(FrameTest, WithoutACameraNothingIsDrawn) {
  mesh("Box", {0, 0, 10});
  // The box would be in view, so an empty frame can only come from the lack of a camera.
  Destroy(&cam->gameObject());
  const RenderFrame& f = frame();
  EXPECT_FALSE(f.hasCamera());
  EXPECT_TRUE(f.opaque.empty());
  EXPECT_EQ(f.visibleRenderers, 0);
}

TEST_F(FrameTest, LampsShineOnlyWhileOnAndTheNearestWithinTheLevelsLimit) {
  auto lamp = [](const char* name, Vec3 at, LightType type) {
    GameObject* go = GameObject::Create(name);
    go->transform().setPosition(at);
    auto* l = go->AddComponent<Light>();
    l->type = type;
    l->range = 6;
    return l;
  };
  for (int i = 0; i < 10; ++i) lamp("Far", {0, 3, 30.0f + static_cast<float>(i)}, LightType::Point);
  // Made after the ten far lamps, so it comes first only if the lamps are sorted by distance.
  Light* spot = lamp("Near", {0, 3, 2}, LightType::Spot);
  spot->spotAngle = 90;
  spot->transform().setEulerAngles({90, 0, 0});  // pointing down
  // Nearer than the spot, but with no intensity it must take no place in the list; lamps[0] below
  // is the spot at z = 2.
  lamp("Off", {0, 3, 1}, LightType::Point)->intensity = 0;

  EXPECT_TRUE(frame().lamps.empty()) << "lamps are off by day";
  RenderSettings::setLampsOn(true);
  const RenderFrame& f = frame();
  EXPECT_TRUE(f.lampsOn);
  ASSERT_EQ(static_cast<int>(f.lamps.size()), QualitySettings::lampLimit());
  EXPECT_TRUE(NearlyEqual(f.lamps[0].position, {0, 3, 2}, 1e-5f)) << "the nearest lamp first";
  EXPECT_TRUE(NearlyEqual(f.lamps[0].direction, {0, -1, 0}, 1e-5f));
  // spotAngle is the whole cone, so the outer edge lies 45 degrees, a quarter of pi, from the
  // axis.
  EXPECT_NEAR(f.lamps[0].cosOuter, std::cos(0.25f * 3.14159265f), 1e-5f);
  // -1 is the cosine of 180 degrees: a cone that covers every direction.
  for (size_t i = 1; i < f.lamps.size(); ++i) EXPECT_EQ(f.lamps[i].cosOuter, -1) << "the rest are point lights";

  QualitySettings::SetQualityLevel(0);
  EXPECT_TRUE(frame().lamps.empty()) << "the lowest level lights no lamps";
  // The level is raised again after the reset, so the empty list below is due to the lamps being
  // off and not to the level's limit.
  RenderSettings::reset();
  QualitySettings::SetQualityLevel(5);
  EXPECT_TRUE(frame().lamps.empty()) << "a scene starts with its lamps off";
}

TEST_F(FrameTest, UnseenCastersNearTheCameraAreKeptForTheShadowMapAtLevelsWithShadows) {
  // Already drawn, so it belongs in the opaque list and not among the extra casters.
  mesh("Seen", {0, 0, 10});
  mesh("BehindNear", {0, 0, -10});
  mesh("BehindFar", {0, 0, -90});
  mesh("NoShadow", {0, 0, -12})->castShadows = false;
  auto glass = Material::Create("Glass");
  // This flag, not the colour's alpha, keeps the glass out of the casters.
  glass->transparent = true;
  mesh("Glass", {0, 0, -14})->material = glass;

  const RenderFrame& f = frame();
  ASSERT_EQ(f.shadowCasters.size(), 1u);
  EXPECT_EQ(f.shadowCasters[0].renderer->gameObject().name(), "BehindNear");
  // BehindNear, BehindFar, NoShadow and Glass.
  EXPECT_EQ(f.culledRenderers, 4) << "kept for the shadow, still not drawn";
  QualitySettings::SetQualityLevel(0);
  EXPECT_EQ(QualitySettings::shadowResolution(), 0);
  EXPECT_TRUE(frame().shadowCasters.empty());
}

// Of the lamps that are on, the nearest spots cast shadows, as many as the level allows;
// point lights never do, and levels without lamp shadows mark none.
TEST_F(FrameTest, TheNearestSpotsCastShadowsUpToTheLevelsCount) {
  auto lamp = [](Vec3 at, LightType type) {
    GameObject* go = GameObject::Create("Lamp");
    go->transform().setPosition(at);
    go->transform().setEulerAngles({90, 0, 0});
    auto* l = go->AddComponent<Light>();
    l->type = type;
    l->range = 6;
    l->spotAngle = 120;
  };
  lamp({0, 3, 1}, LightType::Point);  // the nearest of all
  // The spots stand at z = 2, 5, 8, 11, 14 and 17. Level 5 marks those up to 11 and leaves 14 as
  // the nearest without a shadow; level 3 marks 2 and 5.
  for (int i = 0; i < 6; ++i) lamp({0, 3, 2.0f + 3.0f * static_cast<float>(i)}, LightType::Spot);
  RenderSettings::setLampsOn(true);

  struct Case {
    int level;
    int shadows;
  };
  for (Case c : {Case{5, 4}, Case{3, 2}, Case{2, 0}}) {
    QualitySettings::SetQualityLevel(c.level);
    const RenderFrame& f = frame();
    int marked = 0;
    // The starting values let the comparison after the loop hold when no spot is marked, as at
    // level 2, or when none is left unmarked.
    float farthestMarked = 0, nearestUnmarkedSpot = 1e9f;
    for (const LampLight& l : f.lamps) {
      // A spot of 120 degrees has an outer cosine of 0.5, so this test singles out the point
      // lights.
      if (l.cosOuter <= -1) {
        EXPECT_FALSE(l.castsShadow) << "a point light";
        continue;
      }
      EXPECT_FLOAT_EQ(l.spotAngle, 120);
      if (l.castsShadow) {
        ++marked;
        farthestMarked = std::max(farthestMarked, l.position.z);
      } else {
        nearestUnmarkedSpot = std::min(nearestUnmarkedSpot, l.position.z);
      }
    }
    EXPECT_EQ(marked, c.shadows) << "level " << c.level;
    EXPECT_LT(farthestMarked, nearestUnmarkedSpot) << "level " << c.level << ": the nearest spots";
  }
}

// A small thing with a draw distance is drawn only that near, the distance shrinking with
// the level's draw distance like the far plane; out of reach it throws no shadow either.
TEST_F(FrameTest, ADrawDistanceCullsSmallThingsFartherAway) {
  mesh("Near", {0, 0, 5})->drawDistance = 8;
  mesh("Far", {0, 0, 10})->drawDistance = 8;
  // A plain box at this spot would be kept as a shadow caster; the draw distance of 8 rules it
  // out.
  mesh("Behind", {0, 0, -10})->drawDistance = 8;
  mesh("Plain", {0, 0, 30});
  auto names = [](const std::vector<DrawItem>& items) {
    std::vector<std::string> out;
    for (const DrawItem& d : items) out.push_back(d.renderer->gameObject().name());
    return out;
  };
  EXPECT_EQ(names(frame().opaque), (std::vector<std::string>{"Near", "Plain"}));
  EXPECT_TRUE(frame().shadowCasters.empty());
  QualitySettings::SetQualityLevel(0);  // 0.4 of the distance: 3.2 m
  // Near, at 5, is now beyond its 3.2, while Plain at 30 is still inside the shortened far plane
  // of 40.
  EXPECT_EQ(names(frame().opaque), (std::vector<std::string>{"Plain"}));
}

// A roof that shades the sky gives its underside, its half sizes and its turn on the ground,
// seen or not; of many, the nearest the camera are kept; levels without shadows give none.
TEST_F(FrameTest, RoofsThatShadeTheSkyGiveTheirUndersideNearestFirst) {
  MeshRenderer* roof = mesh("Roof", {3, 5, -20}, MeshKind::Box, {8, 0.5f, 4});  // behind the camera
  roof->shadesSky = true;
  roof->transform().setEulerAngles({0, 90, 0});
  mesh("Plain", {0, 5, 10});
  const RenderFrame& f = frame();
  ASSERT_EQ(f.skyShades.size(), 1u);
  const SkyShade& s = f.skyShades[0];
  EXPECT_NEAR(s.centre.x, 3, 1e-4f);
  // The centre's height less half the thickness: 5 - 0.25.
  EXPECT_NEAR(s.centre.y, 4.75f, 1e-4f) << "its underside";
  EXPECT_NEAR(s.centre.z, -20, 1e-4f);
  // Half sizes follow the roof's own axes, 8 / 2 and 4 / 2, and do not swap with the quarter turn;
  // across carries the turn.
  EXPECT_NEAR(s.half.x, 4, 1e-4f);
  EXPECT_NEAR(s.half.y, 2, 1e-4f);
  // The second component of across is the world's z. The sign is dropped because either way along
  // the axis describes the same rectangle.
  EXPECT_NEAR(std::fabs(s.across.y), 1, 1e-4f) << "its own x runs along the world's z";

  // With the first roof, three more than the limit now compete, so three must be dropped.
  for (int i = 0; i < RenderFrame::kMaxSkyShades + 2; ++i)
    mesh("Far", {0, 5, 60.0f + static_cast<float>(i)})->shadesSky = true;
  const RenderFrame& many = frame();
  ASSERT_EQ(many.skyShades.size(), static_cast<size_t>(RenderFrame::kMaxSkyShades));
  // The first roof is 20 away and the others at least 60, so being behind the camera must not cost
  // it its place.
  EXPECT_TRUE(std::any_of(many.skyShades.begin(), many.skyShades.end(),
                          [](const SkyShade& k) { return std::fabs(k.centre.z + 20) < 1e-3f; }))
      << "the nearest is kept";
  EXPECT_TRUE(std::none_of(many.skyShades.begin(), many.skyShades.end(),
                           [](const SkyShade& k) { return k.centre.z > 68.5f; }))
      << "the farthest are not";
  QualitySettings::SetQualityLevel(0);
  EXPECT_TRUE(frame().skyShades.empty());
}

}  // namespace
