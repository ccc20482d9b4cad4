// Shared pieces of the animator tests: a component whose named methods record when clip
// events reached them, and a fixture with one animated object.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"

namespace animtest {

struct Fired {
  std::string method;
  engine::Micros at;  // game time
};

class EventLog : public engine::Component {
  GS_COMPONENT(EventLog)

 public:
  // Kept outside the component so an event that ends the object can still be counted.
  std::vector<Fired>* sink = nullptr;
  void Ping() { note("Ping"); }
  void Pong() { note("Pong"); }
  // Event callbacks that pull the rug from under the animator.
  void GoB() {
    note("GoB");
    GetComponent<engine::Animator>()->Play("B");
  }
  void Hide() {
    note("Hide");
    gameObject().SetActive(false);
  }
  void Vanish() {
    note("Vanish");
    engine::DestroyImmediate(&gameObject());
  }

 private:
  void note(const char* m) {
    if (sink) sink->push_back({m, engine::Time::nowMicros()});
  }
};

class AnimTest : public ::testing::Test {
 protected:
  // An object with an EventLog and an Animator running `controller`, started.
  engine::Animator* make(engine::AnimatorController controller) {
    go = engine::GameObject::Create("Actor");
    go->AddComponent<EventLog>()->sink = &log;
    anim = go->AddComponent<engine::Animator>();
    anim->setController(std::make_shared<const engine::AnimatorController>(std::move(controller)));
    return anim;
  }
  int fired(const std::string& method) const {
    int n = 0;
    for (const auto& f : log) n += f.method == method;
    return n;
  }

  engine::Runtime rt;
  engine::GameObject* go = nullptr;
  std::vector<Fired> log;
  engine::Animator* anim = nullptr;
};

}  // namespace animtest
