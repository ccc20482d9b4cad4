// The demo scene: ground, four primitives in a row (red box, green sphere, blue cylinder,
// yellow capsule), a glowing lamp, a striped sign, an animated guide line, a sun, sky and fog.
#include "scenes/demo_scene.h"

#include "engine/core/engine.h"
#include "engine/render/render.h"

namespace scenes {
namespace {

using namespace engine;

// Turns its object about y at a steady rate.
class DemoSpinner : public Component {
  GS_COMPONENT(DemoSpinner)

 public:
  float degreesPerSecond = 30;
  void Update() override { transform().Rotate({0, degreesPerSecond * Time::deltaTime(), 0}); }
};
GS_NO_METHODS(DemoSpinner)

// Scrolls the line's texture and steps through its colours, as the station's guide line does.
class DemoLineAnimator : public Component {
  GS_COMPONENT(DemoLineAnimator)

 public:
  std::vector<Color> colors;
  float scrollPerSecond = 1.5f;
  float secondsPerColor = 4;

  void Start() override {
    line_ = GetComponent<LineRenderer>();
    StartCoroutine(cycleColors());
  }
  void Update() override {
    if (!line_ || !line_->material) return;
    Vec2 off = line_->material->mainTextureOffset;
    off.x = mathf::Repeat(off.x - scrollPerSecond * Time::deltaTime(), 1.0f);
    line_->material->mainTextureOffset = off;
  }

 private:
  Routine cycleColors() {
    for (;;) {
      for (const Color& c : colors) {
        if (line_ && line_->material) line_->material->color = c;
        co_await wait(secondsPerColor);
      }
      if (colors.empty()) co_await wait(secondsPerColor);
    }
  }
  LineRenderer* line_ = nullptr;
};
GS_NO_METHODS(DemoLineAnimator)

MeshRenderer* primitive(const char* name, MeshKind kind, Vec3 position, Vec3 scale, std::shared_ptr<Material> m) {
  GameObject* go = GameObject::Create(name);
  go->transform().setPosition(position);
  go->transform().setLocalScale(scale);
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = kind;
  r->material = std::move(m);
  return r;
}

void buildWorld() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->setTag("MainCamera");
  cam->transform().setPosition({0, 2.6f, -8.5f});
  cam->transform().setRotation(Quat::LookRotation(Vec3{0, 1.0f, 0} - Vec3{0, 2.6f, -8.5f}));
  auto* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = 55;
  camera->farClipPlane = 300;

  GameObject* sun = GameObject::Create("Directional Light");
  sun->transform().setEulerAngles({50, -30, 0});
  sun->AddComponent<Light>()->intensity = 1.0f;

  auto ground = Material::Create("Ground", Color{0.55f, 0.58f, 0.52f, 1});
  ground->mainTexture = textures::Checker(64, 2, Color{1, 1, 1, 1}, Color{0.86f, 0.88f, 0.84f, 1});
  ground->mainTextureScale = {15, 15};
  primitive("Ground", MeshKind::Plane, {0, 0, 0}, {60, 1, 60}, ground);

  primitive("Box", MeshKind::Box, {-3.3f, 0.75f, 0}, {1.5f, 1.5f, 1.5f}, Material::Create("Red", Color{0.85f, 0.16f, 0.12f, 1}))
      ->gameObject()
      .AddComponent<DemoSpinner>();
  primitive("Sphere", MeshKind::Sphere, {-1.1f, 0.75f, 0}, {1.5f, 1.5f, 1.5f},
            Material::Create("Green", Color{0.16f, 0.72f, 0.22f, 1}));
  primitive("Cylinder", MeshKind::Cylinder, {1.1f, 0.75f, 0}, {1.3f, 1.5f, 1.3f},
            Material::Create("Blue", Color{0.16f, 0.32f, 0.90f, 1}));
  primitive("Capsule", MeshKind::Capsule, {3.3f, 1.0f, 0}, {1.1f, 2.0f, 1.1f},
            Material::Create("Yellow", Color{0.95f, 0.80f, 0.12f, 1}));

  auto glow = Material::Create("Lamp", Color{0.3f, 0.15f, 0.05f, 1});
  glow->SetColor(kEmissionColorProperty, Color{0.9f, 0.45f, 0.1f, 1});
  primitive("Lamp", MeshKind::Sphere, {0, 2.7f, 1.5f}, {0.5f, 0.5f, 0.5f}, glow);

  auto sign = Material::Create("Sign", Color::white());
  sign->mainTexture = textures::Stripes(64, 8, Color{0.95f, 0.95f, 0.95f, 1}, Color{0.85f, 0.2f, 0.15f, 1}, 16);
  sign->doubleSided = true;
  primitive("Sign", MeshKind::Quad, {0, 2.4f, 4}, {9, 1.0f, 1}, sign);

  GameObject* path = GameObject::Create("GuidePath");
  auto* line = path->AddComponent<LineRenderer>();
  line->positions = {{-4.5f, 0.05f, -3.5f}, {-2, 0.05f, -2.4f}, {0, 0.05f, -2.2f}, {2, 0.05f, -2.6f}, {4.5f, 0.05f, -2}};
  line->setWidth(0.45f, 0.25f);
  line->textureMode = LineTextureMode::Tile;
  line->material = Material::Create("PathMat", Color{0.2f, 0.9f, 1.0f, 1});
  line->material->mainTexture = textures::ArrowStrip(32, 1, Color::white());
  line->material->transparent = true;
  auto* anim = path->AddComponent<DemoLineAnimator>();
  anim->colors = {Color{0.2f, 0.9f, 1.0f, 1}, Color{1.0f, 0.9f, 0.2f, 1}, Color{1.0f, 0.35f, 0.8f, 1}};

  RenderSettings::setSkybox(Material::Sky("DemoSky", Color{0.22f, 0.45f, 0.85f, 1}, Color{0.80f, 0.87f, 0.95f, 1},
                                          Color{0.40f, 0.38f, 0.34f, 1}));
  RenderSettings::setAmbientLight(Color{0.85f, 0.85f, 0.9f, 1});
  RenderSettings::setFog(true);
  RenderSettings::setFogMode(FogMode::ExponentialSquared);
  RenderSettings::setFogDensity(0.012f);
  RenderSettings::setFogColor(Color{0.80f, 0.87f, 0.95f, 1});
}

}  // namespace

void buildDemoScene() { buildWorld(); }

}  // namespace scenes
