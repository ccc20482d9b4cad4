// The rewards' suites: the runtime with its store, device clock and time endpoint, an empty
// scene, and bare widgets for the handlers to be wired to.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/civil_time.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "tests/support/real_time_wait.h"
#include "tests/support/runtime_with_endpoint.h"

namespace rewardstest {

using namespace engine;

// Gives the suites a ready runtime and short builders for UI objects, so that a test writes out
// only the wiring it checks. The constructor loads an empty scene before the test body runs;
// widgets are then created on demand below one shared canvas, or below a parent the test names.
inline Micros at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return MicrosFromCivil({y, mo, d, h, mi, s});
}

class RewardsTest : public test_support::RuntimeWithEndpoint {
 protected:
  RewardsTest() {
    rt.registerScene("Fixture", [] {});
    rt.loadSceneNow("Fixture");
  }

  // Runs frames until done() holds or the limit is reached; the result tells which, so callers
  // should check it.
  template <class Done>
  bool stepUntil(Done done, double limitSeconds = 20) {
    return testsupport::StepUntil(rt, done, limitSeconds);
  }

  ui::Canvas* canvas() {
    // Created at first use, so suites without UI get no canvas.
    if (!canvas_) canvas_ = GameObject::Create("Canvas")->AddComponent<ui::Canvas>();
    return canvas_.get();
  }
  GameObject* widget(const std::string& name, Transform* parent = nullptr) {
    auto* go = GameObject::Create(name);
    // A null parent means the shared canvas, which this call creates if need be.
    go->transform().SetParent(parent ? parent : &canvas()->transform(), false);
    go->AddComponent<ui::RectTransform>();
    return go;
  }
  ui::Text* text(const std::string& name, Transform* parent = nullptr) {
    return widget(name, parent)->AddComponent<ui::Text>();
  }
  ui::Image* image(const std::string& name, Transform* parent = nullptr) {
    return widget(name, parent)->AddComponent<ui::Image>();
  }
  ui::Button* button(const std::string& name, Transform* parent = nullptr) {
    GameObject* go = widget(name, parent);
    // The button shares its object with an Image, which gives it something to draw.
    go->AddComponent<ui::Image>();
    return go->AddComponent<ui::Button>();
  }

 private:
  Handle<ui::Canvas> canvas_;
};

}  // namespace rewardstest
