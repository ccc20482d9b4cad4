// Materials by property name, sharing and copies; render settings and quality levels.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/render.h"

using namespace engine;

namespace {

// Covers materials, the settings a scene draws with and the quality levels. A material's named
// properties and its plain fields must agree, and renderers share one material until one asks for
// its own copy. Render settings go back to their defaults when a scene loads, while the quality
// level stays. The tests that need objects, scenes or settings make a Runtime first.
TEST(Material, NamedPropertiesAliasTheMainFields) {
  Material m("Car", Color::blue());
  m.SetColor("_Color", Color::red());
  EXPECT_EQ(m.color, Color::red());
  EXPECT_EQ(m.emission(), Color::black()) << "no emission until set";
  m.SetColor("_EmissionColor", Color{0, 2, 0, 1});
  EXPECT_EQ(m.GetColor("_EmissionColor"), (Color{0, 2, 0, 1}));
  EXPECT_EQ(m.emission(), (Color{0, 2, 0, 1}));
  m.emissionStrength = 0.25f;
  // Green is 2 * 0.25 = 0.5, and alpha is not scaled.
  EXPECT_EQ(m.emission(), (Color{0, 0.5f, 0, 1})) << "the glow drawn is scaled";
  EXPECT_EQ(m.GetColor(kEmissionColorProperty), (Color{0, 2, 0, 1})) << "the property keeps what was set";
  EXPECT_EQ(m.GetColor("_Unknown"), Color::clear());
  // Reading the unknown colour above must not have created the property.
  EXPECT_FALSE(m.HasProperty("_Unknown"));

  auto dirt = Texture::Create(4, 4);
  m.SetTexture("_MainTex", dirt);
  EXPECT_EQ(m.mainTexture, dirt);
  m.SetTextureOffset("_MainTex", {-0.5f, 0});
  EXPECT_EQ(m.mainTextureOffset, (Vec2{-0.5f, 0}));
  m.SetTextureOffset("_DetailTex", {0.25f, 0.25f});
  EXPECT_EQ(m.GetTextureOffset("_DetailTex"), (Vec2{0.25f, 0.25f}));
  EXPECT_EQ(m.mainTextureOffset, (Vec2{-0.5f, 0})) << "another slot leaves the main one alone";
}

TEST(Material, SharedUntilARendererAsksForItsOwn) {
  Runtime rt;
  auto paint = Material::Create("Wall", Color::white());
  auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
  auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
  a->material = paint;
  b->material = paint;
  // Changed through the shared pointer, so both renderers see it.
  paint->color = Color::green();
  EXPECT_EQ(b->material->color, Color::green());

  Material& own = a->ownMaterial();
  own.color = Color::red();
  EXPECT_EQ(&a->ownMaterial(), &own) << "copied once, not on every call";
  // The red went into the copy alone; the shared paint keeps its green, and b still points to it.
  EXPECT_EQ(paint->color, Color::green());
  EXPECT_EQ(b->material, paint);
  EXPECT_EQ(own.name, "Wall");
}

TEST(RenderSettings, SceneLoadRestoresTheDefaultsButKeepsQuality) {
  Runtime rt;
  rt.registerScene("Station", [] { GameObject::Create("Ground"); });
  rt.registerScene("Menu", [] { GameObject::Create("Title"); });
  rt.loadSceneNow("Station");
  // Kept to compare with later: after the next load the setting must equal this same sky again.
  const auto defaultSky = RenderSettings::skybox();
  ASSERT_TRUE(defaultSky);
  EXPECT_FALSE(RenderSettings::fog());

  auto night = Material::Sky("Night", Color{0, 0, 0.1f}, Color{0.1f, 0.1f, 0.2f}, Color::black());
  RenderSettings::setSkybox(night);
  RenderSettings::setAmbientLight(Color{0.5f, 0.5f, 0.5f, 1});
  RenderSettings::setFog(true);
  QualitySettings::SetQualityLevel(4);

  auto& stats = rt.service<RenderStats>();
  // The frame is gathered during a step, so the new settings reach the stats only after this one.
  rt.step(0.02f);
  EXPECT_EQ(stats.lastFrame().sky.top, (Color{0, 0, 0.1f}));
  EXPECT_EQ(stats.lastFrame().ambient, (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_TRUE(stats.lastFrame().fog.on);

  rt.loadSceneNow("Menu");
  EXPECT_EQ(RenderSettings::skybox(), defaultSky);
  EXPECT_FALSE(RenderSettings::fog());
  // The level was set along with the fog and sky, but it is not part of what a scene load resets.
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
  RenderSettings::setSkybox(nullptr);
  EXPECT_EQ(RenderSettings::skybox(), defaultSky) << "null means the default sky";
}

TEST(QualitySettings, LevelsAreClampedAndEachBuysAtLeastTheOneBelow) {
  Runtime rt;
  LogCapture log;
  QualitySettings::SetQualityLevel(9);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
  EXPECT_TRUE(log.contains("out of range", LogLevel::Warning));
  QualitySettings::SetQualityLevel(-1);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  // Starting at -1 lets the lowest level pass with no samples at all.
  int samples = -1, segments = 0;
  float distance = 0;
  for (int level = 0; level < QualitySettings::kLevelCount; ++level) {
    QualitySettings::SetQualityLevel(level);
    // Equal values pass too: a level may match the one below but never offer less.
    EXPECT_GE(QualitySettings::antiAliasing(), samples);
    EXPECT_GE(QualitySettings::meshSegments(), segments);
    EXPECT_GE(QualitySettings::drawDistanceScale(), distance);
    samples = QualitySettings::antiAliasing();
    segments = QualitySettings::meshSegments();
    distance = QualitySettings::drawDistanceScale();
    EXPECT_FALSE(QualitySettings::levelName(level).empty());
  }
  // The loop leaves the highest level set, and these checks rely on that.
  EXPECT_EQ(QualitySettings::antiAliasing(), 8);
  EXPECT_FLOAT_EQ(QualitySettings::drawDistanceScale(), 1.0f);
  EXPECT_GT(QualitySettings::shadowResolution(), 0);
  // The lowest level keeps the plain path: no shadows, no lamps, no linear light.
  QualitySettings::SetQualityLevel(0);
  EXPECT_EQ(QualitySettings::shadowResolution(), 0);
  EXPECT_EQ(QualitySettings::lampLimit(), 0);
  EXPECT_FALSE(QualitySettings::linearLighting());
}

}  // namespace
