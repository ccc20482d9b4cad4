// A fresh runtime with a 1280x720 screen, released input, and helpers that build widgets.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"

namespace uitest {

using namespace engine;

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    Screen::setSize(1280, 720);
    Input::reset();
    Input::endFrame();
  }
  ~UiTest() override { Input::reset(); }

  ui::Canvas* canvas(const std::string& name = "Canvas", int order = 0) {
    auto* go = GameObject::Create(name);
    auto* c = go->AddComponent<ui::Canvas>();
    c->sortingOrder = order;
    return c;
  }
  // A widget placed by its centre at `anchor` of the parent, offset by `pos`.
  GameObject* widget(const std::string& name, Component& parent, Vec2 anchor, Vec2 size,
                     Vec2 pos = {}) {
    return widget(name, parent.gameObject(), anchor, size, pos);
  }
  GameObject* widget(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 size,
                     Vec2 pos = {}) {
    auto* go = GameObject::Create(name);
    go->transform().SetParent(&parent.transform(), false);
    auto* rt = go->AddComponent<ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->sizeDelta = size;
    rt->setAnchoredPosition(pos);
    return go;
  }
  ui::Button* button(const std::string& name, Component& parent, Vec2 anchor, Vec2 size,
                     Vec2 pos = {}) {
    GameObject* go = widget(name, parent, anchor, size, pos);
    go->AddComponent<ui::Image>();
    return go->AddComponent<ui::Button>();
  }

  // One frame with the mouse at `p`, the left button as given.
  void frame(Vec2 p, bool down) {
    Input::setMousePosition(p);
    Input::setMouseButton(0, down);
    rt.step(1.0f / 60);
    Input::endFrame();
  }

  Runtime rt;
};

}  // namespace uitest
