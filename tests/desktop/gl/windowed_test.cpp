// The windowed game against the headless one: a screenshot of the demo scene shows its
// primitives, guide line and HUD where the camera puts them, and the window's frames reach
// the same game state as a headless run of the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/session.h"
#include "tests/support/png_image.h"
#include "tests/support/screenshot_run.h"
#include "app/windowed.h"
#include "engine/core/engine.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;

using test_support::Png;

using test_support::describe;

// Everything a frame step can change that the demo shows: objects, transforms, the line's
// animated material, the clocks, saved progress.
std::string stateOf(app::Session& s) {
  std::ostringstream out;
  // Nine significant digits tell any two different floats apart, so equal text means equal float
  // values and not just close ones.
  out.precision(9);
  engine::Runtime& rt = s.runtime();
  out << "frames " << rt.clock().frameCount << " game " << rt.clock().gameNow << "\n";
  // Objects are written in the runtime's own order, so two runs that hold the same objects in a
  // different order also compare as different.
  for (engine::GameObject* go : rt.objects()) {
    engine::Vec3 p = go->transform().position();
    engine::Quat q = go->transform().rotation();
    out << go->name() << " " << go->activeSelf() << " " << p.x << " " << p.y << " " << p.z << " " << q.x << " "
        << q.y << " " << q.z << " " << q.w << "\n";
    if (auto* line = go->GetComponent<engine::LineRenderer>(); line && line->material)
      out << "  line " << line->material->mainTextureOffset.x << " " << line->material->color.r << "\n";
  }
  for (auto& [key, value] : s.store().entries()) out << "pref " << key << "\n";
  return out.str();
}

class WindowedDemo : public ::testing::Test {
 protected:
  // Scene, seed and folder are fixed, so sessions within one test start alike and differ only in
  // what the test changes; `at` is the moment of the screenshot in seconds.
  app::Options options(double at) { return test_support::screenshotRun("Demo", 4242, dir, at); }
  test_support::ScratchDir scratch{"gs-desktop-gl"};
  // Initialised from scratch, which must therefore stay declared above it.
  fs::path dir = scratch.path();
};

TEST_F(WindowedDemo, ScreenshotShowsTheSceneWhereTheCameraPutsIt) {
  auto started = app::Session::start(options(1.0));
  ASSERT_TRUE(started.session) << started.error;
  app::Session& s = *started.session;
  // The session outlives the window loop. The checks below ask its camera and UI where things are,
  // then look at those pixels in the saved picture.
  int rc = app::runWindowed(s);
  if (rc != 0) GTEST_SKIP() << "no window could be opened here (run under xvfb-run)";
  Png png;
  ASSERT_TRUE(png.load(dir / "shot.png"));
  EXPECT_EQ(png.w, 1280);
  EXPECT_EQ(png.h, 720);

  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  // Projects an object's centre to picture coordinates. An unknown name is reported as a failure
  // and gives a zero point, so the test carries on without a null access.
  auto screen = [&](const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    EXPECT_NE(go, nullptr) << name;
    return go ? cam->WorldToScreenPoint(go->transform().position()) : engine::Vec3{};
  };
  struct Probe {
    const char* object;
    const char* looks;
    bool (*test)(Color);
  };
  // Most bounds compare one channel with the others, which leaves room for shading: a red of 0.5
  // passes as long as green and blue both stay under 0.25.
  const Probe probes[] = {
      {"Box", "red", [](Color c) { return c.r > 0.45f && c.r > c.g + 0.25f && c.r > c.b + 0.25f; }},
      {"Sphere", "green", [](Color c) { return c.g > 0.4f && c.g > c.r + 0.2f && c.g > c.b + 0.2f; }},
      {"Cylinder", "blue", [](Color c) { return c.b > 0.45f && c.b > c.r + 0.25f && c.b > c.g + 0.15f; }},
      {"Capsule", "yellow", [](Color c) { return c.r > 0.5f && c.g > 0.4f && c.b < c.g - 0.25f; }},
      {"Lamp", "glowing orange", [](Color c) { return c.r > 0.8f && c.g > 0.35f && c.g < 0.8f && c.b < 0.4f; }},
  };
  for (const Probe& p : probes) {
    engine::Vec3 sp = screen(p.object);
    Color c = png.at(static_cast<int>(sp.x), static_cast<int>(sp.y));
    EXPECT_TRUE(p.test(c)) << p.object << " should look " << p.looks << " at (" << sp.x << ", " << sp.y << "), got "
                           << describe(c);
  }
  // Rows count from the top, so 8 lies in the sky and 700 is near the foot of the 720-row picture.
  Color sky = png.at(640, 8);
  EXPECT_TRUE(sky.b > sky.r + 0.1f && sky.b > 0.6f) << "sky at the top, got " << describe(sky);
  Color ground = png.at(640, 700);
  EXPECT_TRUE(std::fabs(ground.r - ground.g) < 0.15f && ground.r > 0.3f) << "grey-green ground, got " << describe(ground);

  // The guide line: cyan arrows (its first colour) along its points.
  auto* line = engine::GameObject::Find("GuidePath")->GetComponent<engine::LineRenderer>();
  int cyanPoints = 0;
  // The first and last points of the line are left out.
  for (int i = 1; i < line->positionCount() - 1; ++i) {
    engine::Vec3 sp = cam->WorldToScreenPoint(line->worldPosition(i));
    cyanPoints += png.near(static_cast<int>(sp.x), static_cast<int>(sp.y), 30,
                           [](Color c) { return c.r < 0.45f && c.g > 0.7f && c.b > 0.8f; });
  }
  EXPECT_GE(cyanPoints, 2) << "cyan arrows along the guide line";

  // The HUD, where the UI model lays it out.
  auto rect = [&](const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    EXPECT_NE(go, nullptr) << name;
    return go ? engine::ui::ScreenRect(*go) : engine::ui::Rect{};
  };
  auto isYellow = [](Color c) { return c.r > 0.8f && c.g > 0.7f && c.b < 0.35f; };
  auto isWhite = [](Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; };
  engine::ui::Rect task = rect("TaskText");
  // The tag and the rest of the line are counted apart, to show that the colour markup applies to
  // the tag alone. The white limit scales with the yellow found: 100 yellow pixels allow at most
  // 24 white ones in the tag's part.
  int yellowTag = 0, whiteRest = 0, whiteTag = 0;
  for (int x = static_cast<int>(task.x); x < static_cast<int>(task.x + task.w); ++x)
    for (int y = static_cast<int>(task.y); y < static_cast<int>(task.y + task.h); ++y) {
      bool inTag = x < task.x + 0.2f * task.w;  // "TASK : " takes the first fifth
      Color c = png.at(x, y);
      if (inTag && isYellow(c)) ++yellowTag;
      if (inTag && isWhite(c)) ++whiteTag;
      if (!inTag && isWhite(c)) ++whiteRest;
    }
  EXPECT_GT(yellowTag, 40) << "the coloured tag is drawn in yellow";
  EXPECT_LT(whiteTag, yellowTag / 4) << "and not in the text's own white";
  EXPECT_GT(whiteRest, 40) << "the rest of the line is white";

  engine::ui::Rect gauge = rect("FuelGauge");
  auto isGreen = [](Color c) { return c.g > 0.6f && c.g > c.r + 0.3f && c.g > c.b + 0.3f; };
  int cy = static_cast<int>(gauge.y + gauge.h / 2);
  // One sample in the middle of each half, at mid height. Exactly one must be green, so a full or
  // an empty gauge fails, while either side may be the filled one.
  Color left = png.at(static_cast<int>(gauge.x + gauge.w * 0.25f), cy);
  Color right = png.at(static_cast<int>(gauge.x + gauge.w * 0.75f), cy);
  EXPECT_NE(isGreen(left), isGreen(right)) << "half of the radial gauge is filled: left " << describe(left)
                                           << ", right " << describe(right);
  EXPECT_TRUE(isGreen(left) || isGreen(right));

  engine::ui::Rect button = rect("PlayButton");
  // 24 pixels in from the left edge, clear of the label, which is looked for between 30% and 70%
  // of the width.
  Color face = png.at(static_cast<int>(button.x + 24), static_cast<int>(button.y + button.h / 2));
  EXPECT_TRUE(face.r > 0.85f && face.g > 0.4f && face.g < 0.7f && face.b < 0.25f)
      << "orange button face, got " << describe(face);
  int label = 0;
  for (int x = static_cast<int>(button.x + button.w * 0.3f); x < button.x + button.w * 0.7f; ++x)
    label += isWhite(png.at(x, static_cast<int>(button.y + button.h / 2)));
  EXPECT_GT(label, 3) << "the button's label crosses its middle";
}

// Whether the segment from `p` towards `toLight` (length `reach`) crosses the named
// object's bounds, scaled by `k`.
bool crosses(engine::Vec3 p, engine::Vec3 toLight, float reach, const char* name, float k) {
  // The bounds are a box along the world axes, centred on the object with half its scale to each
  // side; rotation is ignored. With scale 1 and k = 0.7 the box reaches 0.35 from the centre.
  const engine::Transform& t = engine::GameObject::Find(name)->transform();
  const engine::Vec3 lo = t.position() - t.localScale() * (0.5f * k), hi = t.position() + t.localScale() * (0.5f * k);
  // The part of the segment still inside the box, as distances from p. Each axis can only narrow
  // it. For `reach` to be a length, toLight must be a unit vector.
  float t0 = 0, t1 = reach;
  for (int axis = 0; axis < 3; ++axis) {
    // Indexing from x needs Vec3 to keep x, y and z as adjacent floats.
    float o = (&p.x)[axis], d = (&toLight.x)[axis], a = (&lo.x)[axis], b = (&hi.x)[axis];
    // The segment runs parallel to this pair of faces: either it lies between them all the way,
    // and the axis sets no limit, or it misses the box. This also avoids dividing by almost zero.
    if (std::fabs(d) < 1e-6f) {
      if (o < a || o > b) return false;
      continue;
    }
    float u = (a - o) / d, v = (b - o) / d;
    // With o = -2, d = 1 and faces at -0.5 and 0.5, u = 1.5 and v = 2.5, so the segment is between
    // them from 1.5 to 2.5. A negative d swaps the two, hence min and max.
    t0 = std::max(t0, std::min(u, v));
    t1 = std::min(t1, std::max(u, v));
  }
  return t0 <= t1;
}

// Takes a copy because nth_element reorders its input. The vector must not be empty, and an even
// count gives the upper of the two middle values: 3 for {1, 2, 3, 4}.
float median(std::vector<float> v) {
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// The ground round the cylinder in two shots of the same view: for each point the
// brightness in `lit` over that in `plain`, split by whether the way from the point to the
// light crosses the cylinder (`shade`) or no object at all (`open`).
struct GroundSplit {
  std::vector<float> shade, open;
};
// Both pictures must be the same size and taken from the view of the current main camera, because
// each pixel is found once and read from both. The callback returns the unit direction from a
// point to the light and sets how far away the light is.
GroundSplit splitGround(const Png& plain, const Png& lit,
                        const std::function<engine::Vec3(engine::Vec3, float&)>& towardsLight) {
  engine::Camera* cam = engine::Camera::main();
  auto brightness = [](Color c) { return c.r + c.g + c.b; };
  auto looksLikeGround = [](Color c) { return std::fabs(c.r - c.g) < 0.12f && c.b < c.g + 0.03f && c.g > 0.3f; };
  const engine::Vec3 at = engine::GameObject::Find("Cylinder")->transform().position();
  GroundSplit out;
  // A square of 6 by 6 units in steps of 0.1, roughly 60 x 60 points round the cylinder.
  for (float x = at.x - 3; x <= at.x + 3; x += 0.1f)
    for (float z = at.z - 3; z <= at.z + 3; z += 0.1f) {
      const engine::Vec3 p{x, 0.01f, z};
      engine::Vec3 sp = cam->WorldToScreenPoint(p);
      int px = static_cast<int>(sp.x), py = static_cast<int>(sp.y);
      // Points behind the camera or outside the picture have no pixel to read.
      if (sp.z <= 0 || px < 0 || py < 0 || px >= plain.w || py >= plain.h) continue;
      Color a = plain.at(px, py), b = lit.at(px, py);
      // Judged in the plain shot, since a shadow in the other could make real ground fail the
      // test. Green above 0.3 also keeps the divisor below well away from zero.
      if (!looksLikeGround(a)) continue;  // the objects themselves, the guide line
      float reach = 0;
      const engine::Vec3 dir = towardsLight(p, reach);
      // The box is shrunk to 0.7 for shade and grown to 1.4 for open ground. Points between the
      // two sizes, where the shadow's soft or imprecise edge falls, go into neither list.
      if (crosses(p, dir, reach, "Cylinder", 0.7f)) {
        out.shade.push_back(brightness(b) / brightness(a));
      } else {
        bool near = false;
        // The other objects count here too, so ground that one of them shades is not taken for
        // open.
        for (const char* name : {"Box", "Sphere", "Cylinder", "Capsule"})
          near = near || crosses(p, dir, reach, name, 1.4f);
        if (!near) out.open.push_back(brightness(b) / brightness(a));
      }
    }
  return out;
}

// The cylinder's shadow on the ground. Each ground point around it is compared between the
// lowest level (no shadows) and a level with shadows: those whose ray to the sun crosses the
// cylinder darken far more than those in the open.
TEST_F(WindowedDemo, CylinderThrowsAShadowOnlyAtLevelsWithShadows) {
  // Runs the demo to the same moment at the given level and loads the picture. The session is
  // returned alive so that its camera and objects can still be looked up; null means it did not
  // start or had no window.
  auto shoot = [&](int level, Png& png) {
    auto started = app::Session::start(options(0.5));
    EXPECT_TRUE(started.session) << started.error;
    if (!started.session) return std::unique_ptr<app::Session>();
    engine::QualitySettings::SetQualityLevel(level);
    if (app::runWindowed(*started.session) != 0) return std::unique_ptr<app::Session>();
    EXPECT_TRUE(png.load(dir / "shot.png"));
    return std::move(started.session);
  };
  Png plain, shadowed;
  // The first session is destroyed at the end of this condition, before the second starts. Its
  // picture is already in memory, so the second run may overwrite shot.png.
  if (!shoot(0, plain)) GTEST_SKIP() << "no window could be opened here (run under xvfb-run)";
  auto session = shoot(4, shadowed);
  ASSERT_TRUE(session);
  engine::GameObject* sun = engine::GameObject::Find("Directional Light");
  ASSERT_TRUE(engine::Camera::main() && sun);
  // The light's direction runs from the sun to the ground, so it is turned round.
  const engine::Vec3 toSun = sun->GetComponent<engine::Light>()->direction() * -1.0f;
  GroundSplit g = splitGround(plain, shadowed, [&](engine::Vec3, float& reach) {
    // The sun has no position, so anything along the ray may block it, however far away.
    reach = 1e9f;
    return toSun;
  });
  ASSERT_GE(g.shade.size(), 20u) << "some of the cylinder's shadow is in view";
  ASSERT_GE(g.open.size(), 20u);
  // If open ground keeps its brightness, a ratio of 1, the shaded points must fall below 0.8.
  // Medians keep a few stray pixels from deciding the result.
  EXPECT_LT(median(g.shade), 0.8f * median(g.open)) << "in the shadow " << median(g.shade) << ", in the open "
                                                    << median(g.open);
}

// At night, a spot lamp over the cylinder: at a level with lamp shadows the ground behind
// the cylinder (seen from the lamp) stays dark, while at a level with lamps but no lamp
// shadows it is lit like the rest.
TEST_F(WindowedDemo, ASpotLampThrowsTheCylindersShadowOnlyAtLevelsWithLampShadows) {
  // Written by each call of shoot and read later by the direction callback. Both runs put the lamp
  // in the same place.
  engine::Vec3 lampAt;
  auto shoot = [&](int level, Png& png) {
    auto started = app::Session::start(options(0.5));
    EXPECT_TRUE(started.session) << started.error;
    if (!started.session) return std::unique_ptr<app::Session>();
    engine::QualitySettings::SetQualityLevel(level);
    // With the sun at zero, the lamp and a dim ambient light are left to light the ground, so the
    // lamp's shadow is not washed out.
    engine::GameObject::Find("Directional Light")->GetComponent<engine::Light>()->intensity = 0;
    engine::RenderSettings::setAmbientLight({0.12f, 0.12f, 0.15f, 1});
    engine::RenderSettings::setLampsOn(true);
    const engine::Vec3 cylinder = engine::GameObject::Find("Cylinder")->transform().position();
    // Moved sideways from straight above, so that the shadow falls beside the cylinder, towards +x
    // and -z, and not just under it.
    lampAt = cylinder + engine::Vec3{-1.2f, 3.5f, 0.6f};
    engine::GameObject* go = engine::GameObject::Create("Lamp");
    go->transform().setPosition(lampAt);
    go->transform().setEulerAngles({90, 0, 0});
    auto* lamp = go->AddComponent<engine::Light>();
    lamp->type = engine::LightType::Spot;
    lamp->spotAngle = 140;
    lamp->range = 12;
    lamp->intensity = 5;
    if (app::runWindowed(*started.session) != 0) return std::unique_ptr<app::Session>();
    EXPECT_TRUE(png.load(dir / "shot.png"));
    return std::move(started.session);
  };
  Png plain, shadowed;
  // The lamp shines in both shots, so its falloff with distance largely cancels out of the ratio
  // and the shadow remains.
  if (!shoot(2, plain)) GTEST_SKIP() << "no window could be opened here (run under xvfb-run)";
  auto session = shoot(4, shadowed);
  ASSERT_TRUE(session);
  GroundSplit g = splitGround(plain, shadowed, [&](engine::Vec3 p, float& reach) {
    // The ray ends at the lamp: an object beyond it cannot shade the point.
    reach = engine::Distance(p, lampAt);
    return (lampAt - p).normalized();
  });
  ASSERT_GE(g.shade.size(), 20u) << "some of the cylinder's shadow is in view";
  ASSERT_GE(g.open.size(), 20u);
  EXPECT_LT(median(g.shade), 0.75f * median(g.open)) << "in the shadow " << median(g.shade) << ", in the open "
                                                     << median(g.open);
}

TEST_F(WindowedDemo, WindowAndHeadlessReachTheSameState) {
  std::string windowed;
  {
    auto started = app::Session::start(options(1.5));
    ASSERT_TRUE(started.session) << started.error;
    if (app::runWindowed(*started.session) != 0) GTEST_SKIP() << "no window could be opened here";
    // Saved as text because the session ends with this block, before the headless one starts.
    windowed = stateOf(*started.session);
  }
  std::string headless;
  {
    app::Options o = options(1.5);
    // The headless run takes no picture; scene and seed stay those of the windowed run.
    o.screenshot.reset();
    o.screenshotAt.reset();
    o.headless = true;
    // A folder of its own, so that progress saved by the windowed run is not loaded here.
    o.dataDir = dir / "data-headless";
    auto started = app::Session::start(o);
    ASSERT_TRUE(started.session) << started.error;
    app::Session& s = *started.session;
    // 1.5 s at 60 frames a second is 90 frames, the count the windowed run must show as well.
    while (s.elapsed() < 1.5) {
      s.frame(1.0f / 60.0f);
      s.account();
    }
    headless = stateOf(s);
  }
  // Checked apart from the comparison, because two runs that both stopped early could still be
  // equal. The space after 90 rules out 900.
  EXPECT_NE(windowed.find("frames 90 "), std::string::npos) << windowed.substr(0, 40);
  EXPECT_NE(windowed.find("  line "), std::string::npos) << "the line's animated material is in the state";
  EXPECT_EQ(windowed, headless);
}

}  // namespace
