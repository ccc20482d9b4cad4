// A small yard to run play scripts in: walkable ground with a wall across it (solid and
// marked for the navigation mesh), the first-person player south of the wall, a box to
// look at, and a HUD with buttons in every state a script meets (shown, hidden, locked,
// covered). A second scene holds a button of its own. Frames are stepped as the session
// steps them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/script/script_runner.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/nav/nav_markers.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui.h"
#include "kits/touch_controls/first_person_controller.h"

namespace scripttest {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;
constexpr Vec3 kPlayerStart{0, 1.05f, -5};
// The wall: x -6..6, z -0.5..0.5, 2 m high.
constexpr Vec3 kWallCentre{0, 1, 0};
constexpr Vec3 kWallSize{12, 2, 1};

// Counts what a button was told.
struct Presses {
  int clicks = 0, downs = 0, ups = 0;
  double clickedAt = -1, downAt = -1, upAt = -1;
};

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::setSize(1280, 720);
    Input::reset();
    Input::endFrame();
    rt.registerScene("Yard", [this] { buildYard(); });
    rt.registerScene("Second", [this] { buildSecond(); });
    rt.registerScene("Never", [] { GameObject::Create("Nothing"); });
    rt.loadSceneNow("Yard");
  }
  void TearDown() override { Input::reset(); }

  // --- Scenes ----------------------------------------------------------------------------

  static GameObject* solidBox(const char* name, Vec3 centre, Vec3 size, bool navObstacle) {
    GameObject* go = GameObject::Create(name);
    go->transform().setPosition(centre);
    go->transform().setLocalScale(size);
    go->AddComponent<BoxCollider>();
    go->AddComponent<MeshRenderer>();
    if (navObstacle) go->AddComponent<NavObstacle>();
    return go;
  }

  void buildYard() {
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->transform().setLocalScale({30, 1, 30});
    ground->AddComponent<BoxCollider>();
    ground->AddComponent<NavWalkable>();
    solidBox("Wall", kWallCentre, kWallSize, true);
    // A box up in the air south-east of the player: something to look at.
    solidBox("Crate", {4, 2.5f, -8}, {1, 1, 1}, false);

    GameObject* player = GameObject::Create("Player");
    player->transform().setPosition(kPlayerStart);
    player->AddComponent<CharacterBody>();
    GameObject* cam = GameObject::Create("PlayerCamera");
    cam->transform().SetParent(&player->transform(), false);
    cam->transform().setLocalPosition({0, 0.7f, 0});
    cam->AddComponent<Camera>();
    player->AddComponent<kits::FirstPersonController>();

    auto* hud = GameObject::Create("Hud")->AddComponent<ui::Canvas>();
    button(*hud, "ShownBtn", {0.8f, 0.2f}, shown);
    button(*hud, "HiddenBtn", {0.2f, 0.2f}, hidden)->gameObject().SetActive(false);
    button(*hud, "LockedBtn", {0.5f, 0.2f}, locked)->interactable = false;
    button(*hud, "CoveredBtn", {0.5f, 0.8f}, covered);
    // A later sibling draws over the covered button and takes its touches.
    button(*hud, "CoverBtn", {0.5f, 0.8f}, cover, {300, 200});
    ui::Button* go = button(*hud, "GoBtn", {0.2f, 0.8f}, goPresses);
    go->onClick.AddListener([] { SceneManager::LoadScene("Second"); });
  }

  void buildSecond() {
    auto* hud = GameObject::Create("SecondHud")->AddComponent<ui::Canvas>();
    button(*hud, "SecondBtn", {0.5f, 0.5f}, second);
  }

  ui::Button* button(ui::Canvas& canvas, const char* name, Vec2 anchor, Presses& p, Vec2 size = {160, 60}) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&canvas.transform(), false);
    auto* r = go->AddComponent<ui::RectTransform>();
    r->anchorMin = r->anchorMax = anchor;
    r->sizeDelta = size;
    go->AddComponent<ui::Image>();
    auto* b = go->AddComponent<ui::Button>();
    Presses* counts = &p;
    b->onClick.AddListener([counts] {
      ++counts->clicks;
      counts->clickedAt = Time::time();
    });
    b->onPress.AddListener([counts] {
      ++counts->downs;
      counts->downAt = Time::time();
    });
    b->onRelease.AddListener([counts] {
      ++counts->ups;
      counts->upAt = Time::time();
    });
    return b;
  }

  // --- Running ---------------------------------------------------------------------------

  // Parses and attaches `text`; the attach error, empty when the script runs.
  std::string load(const std::string& text, app::ScriptRunSettings settings = {}) {
    app::ScriptParse p = app::parseScript(text);
    EXPECT_EQ(p.error, "") << "the test's script must parse";
    settings.echo = nullptr;
    runner = std::make_unique<app::ScriptRunner>(p.commands, settings);
    return runner->attach(rt);
  }

  void frame() {
    rt.step(kFrame);
    Input::endFrame();
  }
  // Frames until the script is done (or `maxSeconds` of frames), recording the player's
  // path along the way.
  void runScript(double maxSeconds = 120) {
    for (int i = 0; i < static_cast<int>(maxSeconds / kFrame) && !runner->finished(); ++i) {
      frame();
      if (kits::FirstPersonController* p = player()) trail.push_back(p->transform().position());
    }
    ASSERT_TRUE(runner->finished()) << "the script did not end within " << maxSeconds << " s";
  }

  kits::FirstPersonController* player() { return rt.findObjectOfType<kits::FirstPersonController>(); }
  Vec3 playerAt() { return player()->transform().position(); }
  Transform& camera() { return GameObject::Find("PlayerCamera")->transform(); }

  static float flatDistance(Vec3 a, Vec3 b) { return Vec2(a.x - b.x, a.z - b.z).length(); }

 public:
  Runtime rt;
  std::unique_ptr<app::ScriptRunner> runner;
  std::vector<Vec3> trail;
  Presses shown, hidden, locked, covered, cover, goPresses, second;
};

}  // namespace scripttest
