// A floor, a player (character body, camera child, controller) and optionally the touch
// panel on a screen canvas; input is fed the way the desktop loop feeds it.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "kits/touch_controls/first_person_controller.h"

namespace touchtest {

using namespace engine;
using kits::FirstPersonController;
using kits::TouchControlsPanel;

constexpr float kFrame = 1.0f / 60.0f;
constexpr Vec3 kCameraOffset{0, 0.7f, 0};

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::reset();
    Screen::setSize(1280, 720);
    GameObject* floor = GameObject::Create("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {200, 1, 200};

    player = GameObject::Create("Player");
    player->transform().setPosition({0, 1.05f, 0});
    body = player->AddComponent<CharacterBody>();
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetParent(&player->transform(), false);
    cam->transform().setLocalPosition(kCameraOffset);
    camera = cam->AddComponent<Camera>();
    fpc = player->AddComponent<FirstPersonController>();
    settle();
  }
  void TearDown() override { Input::reset(); }

  // Lets the body land before a test measures anything.
  void settle() { frames(10); }

  // One frame as a backend runs it: input set before, edges cleared after.
  void frame() {
    rt.step(kFrame);
    Input::endFrame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  TouchControlsPanel* addPanel() {
    GameObject* canvas = GameObject::Create("HudCanvas");
    canvas->AddComponent<ui::Canvas>();
    panel = TouchControlsPanel::Build(canvas->transform());
    fpc->panel = panel;
    return panel;
  }

  Vec2 screenCenterOf(const GameObject& go) { return ui::ScreenRect(go).center(); }

  Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

  Runtime rt;
  GameObject* player = nullptr;
  CharacterBody* body = nullptr;
  Camera* camera = nullptr;
  FirstPersonController* fpc = nullptr;
  TouchControlsPanel* panel = nullptr;
};

}  // namespace touchtest
