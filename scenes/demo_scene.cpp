// The demo scene: ground, four primitives in a row (red box, green sphere, blue cylinder,
// yellow capsule), a glowing lamp, a striped sign, an animated guide line, a sun, sky and fog;
// over it a HUD with one widget of every kind, and a world-space bubble over the capsule.
#include "scenes/demo_scene.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace scenes {
namespace {

using namespace engine;

// Turns its object about y at a steady rate.
class DemoSpinner : public Component {
  GS_COMPONENT(DemoSpinner)

 public:
  // At 30 a full turn takes 12 seconds.
  float degreesPerSecond = 30;
  // Scaling by the frame's time keeps the speed the same at any frame rate.
  void Update() override { transform().Rotate({0, degreesPerSecond * Time::deltaTime(), 0}); }
};
GS_NO_METHODS(DemoSpinner)

// Scrolls the line's texture and steps through its colours, as the station's guide line does.
class DemoLineAnimator : public Component {
  GS_COMPONENT(DemoLineAnimator)

 public:
  // Filled by buildWorld after the component is added. Left empty, the material keeps the colour
  // it was made with.
  std::vector<Color> colors;
  // Counted in texture repeats, so at 1.5 the offset passes through a whole repeat every two
  // thirds of a second.
  float scrollPerSecond = 1.5f;
  // With the three colours set in buildWorld, a full cycle lasts 12 seconds.
  float secondsPerColor = 4;

  // The renderer is looked up before the coroutine starts, because the first colour step already
  // needs it.
  void Start() override {
    line_ = GetComponent<LineRenderer>();
    StartCoroutine(cycleColors());
  }
  void Update() override {
    // Tested every frame, so a line without a renderer or material simply does not scroll.
    if (!line_ || !line_->material) return;
    Vec2 off = line_->material->mainTextureOffset;
    // Repeat wraps the offset into 0 to 1: from 0.01, a frame of 0.02 seconds takes off 0.03 and
    // gives -0.02, which becomes 0.98. Without the wrap the number would keep growing in size and
    // slowly lose precision.
    off.x = mathf::Repeat(off.x - scrollPerSecond * Time::deltaTime(), 1.0f);
    line_->material->mainTextureOffset = off;
  }

 private:
  // Never finishes by itself, so every pass of the outer loop has to reach a wait.
  Routine cycleColors() {
    for (;;) {
      // The loop keeps its place in the list across each wait, so the list must not be resized
      // while the coroutine is running.
      for (const Color& c : colors) {
        if (line_ && line_->material) line_->material->color = c;
        co_await wait(secondsPerColor);
      }
      // An empty list skips the inner loop and its wait; without this one the outer loop would
      // spin forever and freeze the program.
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
  // The material is shared, so a caller that kept its own pointer can still change what this
  // renderer draws.
  r->material = std::move(m);
  return r;
}

// Places everything at fixed world coordinates. Each shape in the row has its centre at half its y
// scale above the ground's zero, as with the box (1.5 gives 0.75) and the capsule (2.0 gives 1.0);
// change the height and the position together.
void buildWorld() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->setTag("MainCamera");
  cam->transform().setPosition({0, 2.6f, -8.5f});
  // The direction is target minus position: (0, 1, 0) less (0, 2.6, -8.5) is (0, -1.6, 8.5),
  // forward and about 11 degrees down. The second vector repeats the camera's position, so move
  // both together.
  cam->transform().setRotation(Quat::LookRotation(Vec3{0, 1.0f, 0} - Vec3{0, 2.6f, -8.5f}));
  auto* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = 55;
  camera->farClipPlane = 300;

  GameObject* sun = GameObject::Create("Directional Light");
  sun->transform().setEulerAngles({50, -30, 0});
  sun->AddComponent<Light>()->intensity = 1.0f;

  auto ground = Material::Create("Ground", Color{0.55f, 0.58f, 0.52f, 1});
  ground->mainTexture = textures::Checker(64, 2, Color{1, 1, 1, 1}, Color{0.86f, 0.88f, 0.84f, 1});
  // Fifteen repeats over a scale of 60 make one repeat for every 4 units of scale.
  ground->mainTextureScale = {15, 15};
  primitive("Ground", MeshKind::Plane, {0, 0, 0}, {60, 1, 60}, ground);

  // The renderer that primitive returns leads back to its object, which is how the box gets its
  // spinner.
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
  // The glow is a property of the material alone. No Light is added to the lamp, so the base
  // colour can stay dark while the surface still looks lit.
  glow->SetColor(kEmissionColorProperty, Color{0.9f, 0.45f, 0.1f, 1});
  primitive("Lamp", MeshKind::Sphere, {0, 2.7f, 1.5f}, {0.5f, 0.5f, 0.5f}, glow);

  auto sign = Material::Create("Sign", Color::white());
  sign->mainTexture = textures::Stripes(64, 8, Color{0.95f, 0.95f, 0.95f, 1}, Color{0.85f, 0.2f, 0.15f, 1}, 16);
  // Lets the flat quad be seen from behind as well as from the front.
  sign->doubleSided = true;
  primitive("Sign", MeshKind::Quad, {0, 2.4f, 4}, {9, 1.0f, 1}, sign);

  GameObject* path = GameObject::Create("GuidePath");
  auto* line = path->AddComponent<LineRenderer>();
  // The points lie 0.05 above the ground plane; at the same height the two surfaces would flicker
  // through each other.
  line->positions = {{-4.5f, 0.05f, -3.5f}, {-2, 0.05f, -2.4f}, {0, 0.05f, -2.2f}, {2, 0.05f, -2.6f}, {4.5f, 0.05f, -2}};
  line->setWidth(0.45f, 0.25f);
  // Tiling repeats the arrow along the line, so the animator's jump from offset 0 back to 1 does
  // not show.
  line->textureMode = LineTextureMode::Tile;
  line->material = Material::Create("PathMat", Color{0.2f, 0.9f, 1.0f, 1});
  line->material->mainTexture = textures::ArrowStrip(32, 1, Color::white());
  line->material->transparent = true;
  auto* anim = path->AddComponent<DemoLineAnimator>();
  // The first colour equals the one the material was made with, so the cycle starts without a
  // visible change.
  anim->colors = {Color{0.2f, 0.9f, 1.0f, 1}, Color{1.0f, 0.9f, 0.2f, 1}, Color{1.0f, 0.35f, 0.8f, 1}};

  RenderSettings::setSkybox(Material::Sky("DemoSky", Color{0.22f, 0.45f, 0.85f, 1}, Color{0.80f, 0.87f, 0.95f, 1},
                                          Color{0.40f, 0.38f, 0.34f, 1}));
  RenderSettings::setAmbientLight(Color{0.85f, 0.85f, 0.9f, 1});
  RenderSettings::setFog(true);
  RenderSettings::setFogMode(FogMode::ExponentialSquared);
  // Squared exponential fog leaves exp(-(density * distance)^2) of a colour: at 50 units that is
  // exp(-0.36), about 70 percent, and at 100 units about 24 percent. By the far plane at 300
  // practically nothing is left, which hides the cut.
  RenderSettings::setFogDensity(0.012f);
  // The same values as the second colour of the sky above, so distant ground fades into a matching
  // tone. Change both together.
  RenderSettings::setFogColor(Color{0.80f, 0.87f, 0.95f, 1});
}

// Counts the demo button's clicks into its label, so a click shows.
class DemoButtonCounter : public Component {
  GS_COMPONENT(DemoButtonCounter)

 public:
  // Not owned, and may stay null; clicks are then counted without being shown.
  ui::Text* label = nullptr;
  int clicks = 0;
  void Clicked() {
    ++clicks;
    if (label) label->text = "PLAY " + std::to_string(clicks);
  }
};
// The string is what AddListener is given in buildHud, so a rename has to be made in both places.
GS_METHODS(DemoButtonCounter, {"Clicked", &DemoButtonCounter::Clicked})

GameObject* widget(const char* name, GameObject& parent, Vec2 anchor, Vec2 size, Vec2 position = {}) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetParent(&parent.transform(), false);
  // The anchor is also the pivot, so offsets from a corner point inwards: anchor {1, 1} with {-30,
  // -30} leaves 30 units free at the right and at the top.
  go->AddComponent<ui::RectTransform>()->place(anchor, size, position);
  return go;
}

ui::Image* image(const char* name, GameObject& parent, Vec2 anchor, Vec2 size, Vec2 position, ui::SpriteRef sprite,
                 Color color) {
  auto* img = widget(name, parent, anchor, size, position)->AddComponent<ui::Image>();
  img->sprite = std::move(sprite);
  img->color = color;
  return img;
}

ui::Text* text(const char* name, GameObject& parent, Vec2 anchor, Vec2 size, Vec2 position, std::string content,
               int fontSize, ui::TextAnchor align = ui::TextAnchor::MiddleLeft) {
  auto* t = widget(name, parent, anchor, size, position)->AddComponent<ui::Text>();
  t->text = std::move(content);
  t->fontSize = fontSize;
  t->alignment = align;
  t->bold = true;
  t->raycastTarget = false;
  return t;
}

// Builds the screen canvas with its widgets, then a second canvas that stands in the world. Backs
// are created before the things that lie on them, since later siblings are drawn on top.
void buildHud() {
  GameObject* hud = GameObject::Create("HUD");
  hud->AddComponent<ui::Canvas>();
  auto* scaler = hud->AddComponent<ui::CanvasScaler>();
  scaler->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 720};
  scaler->matchWidthOrHeight = 0.5f;

  // Widgets are placed by the corner (or edge) of the screen they hang from.
  auto panel = [](const char* name, int w, int h) { return ui::MakeRoundedRect(name, w, h, std::min(w, h) * 0.3f); };
  // Task line: a rich-text tag in yellow, the rest in white, on a dark panel.
  ui::Image* taskBack = image("TaskPanel", *hud, {0, 1}, {620, 64}, {20, -20}, panel("demo-task", 620, 64),
                              Color{0, 0, 0, 0.55f});
  // The panel is only a backdrop, so it lets the pointer through.
  taskBack->raycastTarget = false;
  text("TaskText", taskBack->gameObject(), {0.5f, 0.5f}, {580, 56}, {}, "<color=yellow>TASK : </color>Fill the car", 34);

  // Fuel gauge: a radial fill, half full, over a dim disc.
  image("FuelGaugeBack", *hud, {1, 1}, {130, 130}, {-30, -30}, ui::Sprites::get("circle"), Color{0.1f, 0.1f, 0.1f, 0.6f});
  ui::Image* gauge = image("FuelGauge", *hud, {1, 1}, {130, 130}, {-30, -30}, ui::Sprites::get("circle"),
                           Color{0.2f, 0.85f, 0.3f, 1});
  // A filled image draws just the fillAmount share of its sprite. The dim disc has the same size
  // and place, so it shows where the green half is missing.
  gauge->type = ui::ImageType::Filled;
  gauge->fillMethod = ui::FillMethod::Radial360;
  gauge->fillOrigin = ui::Origin360Bottom;
  gauge->fillAmount = 0.5f;
  text("FuelLabel", *hud, {1, 1}, {130, 40}, {-30, -165}, "FUEL", 26, ui::TextAnchor::MiddleCenter);

  // A button that counts its clicks.
  ui::Image* playBack = image("PlayButton", *hud, {0.5f, 0}, {280, 84}, {0, 60}, panel("demo-button", 280, 84),
                              Color{0.96f, 0.55f, 0.1f, 1});
  auto* play = playBack->gameObject().AddComponent<ui::Button>();
  auto* counter = playBack->gameObject().AddComponent<DemoButtonCounter>();
  // The counter rewrites this text, so it is handed over before the listener is bound.
  counter->label = text("PlayLabel", playBack->gameObject(), {0.5f, 0.5f}, {260, 70}, {}, "PLAY", 38,
                        ui::TextAnchor::MiddleCenter);
  play->onClick.AddListener(counter, "Clicked");

  // A volume slider and a sound toggle, bottom left.
  ui::SpriteRef bar = panel("demo-bar", 300, 22);
  ui::Image* track = image("VolumeSlider", *hud, {0, 0}, {300, 22}, {40, 60}, bar, Color{0.15f, 0.15f, 0.2f, 0.8f});
  ui::Image* fill = image("Fill", track->gameObject(), {0.5f, 0.5f}, {0, 0}, {}, bar, Color{0.3f, 0.7f, 1.0f, 1});
  // Replaces the zero size given at creation, so the fill covers the track it belongs to.
  fill->GetComponent<ui::RectTransform>()->stretch(0);
  fill->raycastTarget = false;
  ui::Image* knob = image("Handle", track->gameObject(), {0, 0.5f}, {34, 34}, {}, ui::Sprites::get("circle"), Color::white());
  knob->raycastTarget = false;
  auto* slider = track->gameObject().AddComponent<ui::Slider>();
  // The slider moves these two rectangles as its value changes, and sits on the track, the one
  // part of the three that still takes the pointer.
  slider->fillRect = fill->GetComponent<ui::RectTransform>();
  slider->handleRect = knob->GetComponent<ui::RectTransform>();
  // Comes after both rectangles are set, so that they can follow the value; no change event is
  // raised.
  slider->SetValueWithoutNotify(0.7f);

  ui::Image* box = image("SoundToggle", *hud, {0, 0}, {44, 44}, {40, 110}, panel("demo-box", 44, 44),
                         Color{0.15f, 0.15f, 0.2f, 0.8f});
  ui::Image* check = image("Check", box->gameObject(), {0.5f, 0.5f}, {30, 30}, {}, panel("demo-check", 30, 30),
                           Color{0.3f, 0.9f, 0.4f, 1});
  // Clicks on the tick fall through to the box, which carries the toggle.
  check->raycastTarget = false;
  auto* toggle = box->gameObject().AddComponent<ui::Toggle>();
  toggle->graphic = static_cast<ui::Graphic*>(check);
  text("SoundLabel", *hud, {0, 0}, {200, 44}, {96, 110}, "SOUND", 26);

  // A raw image: a picture that is not a sprite from the registry.
  auto picture = ui::Sprite::Create("demo-picture", 32, 32);
  // Squares of 8 pixels make a 4 by 4 board: pixel (0, 0) sums to 0 and is blue, pixel (8, 0) sums
  // to 1 and is yellow.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      picture->setPixel(x, y, ((x / 8 + y / 8) % 2) ? Color{0.95f, 0.85f, 0.2f, 1} : Color{0.2f, 0.25f, 0.6f, 1});
  widget("Picture", *hud, {1, 0.5f}, {120, 120}, {-30, 0})->AddComponent<ui::RawImage>()->texture = picture;

  image("Crosshair", *hud, {0.5f, 0.5f}, {28, 28}, {}, ui::Sprites::get("crosshair"), Color{1, 1, 1, 0.9f})->raycastTarget =
      false;

  // A countdown bubble over the capsule, as the waiting cars and customers have.
  GameObject* bubble = GameObject::Create("Bubble");
  // Shares the capsule's x of 3.3, so moving the capsule in buildWorld means moving this too.
  bubble->transform().setPosition({3.3f, 2.55f, 0});
  // Shrinks canvas units to world size: 120 units become 1.2, so the bubble reaches from 1.95 to
  // 3.15 in height.
  bubble->transform().setLocalScale({0.01f, 0.01f, 0.01f});
  bubble->AddComponent<ui::Canvas>()->renderMode = ui::RenderMode::WorldSpace;
  bubble->AddComponent<ui::RectTransform>()->sizeDelta = {120, 120};
  image("BubbleBack", *bubble, {0.5f, 0.5f}, {120, 120}, {}, ui::Sprites::get("circle"), Color{0, 0, 0, 0.6f});
  ui::Image* timer = image("BubbleFill", *bubble, {0.5f, 0.5f}, {110, 110}, {}, ui::Sprites::get("ring"),
                           Color{1.0f, 0.8f, 0.2f, 1});
  timer->type = ui::ImageType::Filled;
  timer->fillAmount = 0.75f;
  text("BubbleText", *bubble, {0.5f, 0.5f}, {110, 60}, {}, "42", 44, ui::TextAnchor::MiddleCenter);
}

}  // namespace

// The two halves share no pointers; what ties them is the bubble's position over the capsule.
void buildDemoScene() {
  buildWorld();
  buildHud();
}

}  // namespace scenes
