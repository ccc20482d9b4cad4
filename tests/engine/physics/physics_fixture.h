// Shared pieces of the physics tests: a fresh runtime per test, shapes in one call, and a
// component that writes down the trigger contacts its object receives.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"

namespace physics_test {

using namespace engine;

constexpr float kStep = 0.02f;  // one frame of this length runs exactly one physics step

// Contacts as "<receiver> enter|stay|exit <other collider's object>", in delivery order, in
// one log shared by every recorder of a test.
inline std::vector<std::string> g_contacts;

class ContactLog : public Component {
  GS_COMPONENT(ContactLog)
 public:
  void OnTriggerEnter(Collider& o) override { note("enter", o); }
  void OnTriggerStay(Collider& o) override { note("stay", o); }
  void OnTriggerExit(Collider& o) override { note("exit", o); }

  int count(const std::string& kind, const std::string& other) const {
    return static_cast<int>(std::count(own.begin(), own.end(), kind + " " + other));
  }
  int count(const std::string& kind) const {
    return static_cast<int>(std::count_if(own.begin(), own.end(), [&](const std::string& s) {
      return s.rfind(kind + " ", 0) == 0;
    }));
  }
  std::vector<std::string> own;      // "enter Zone", ...
  std::vector<std::string> otherTags;  // the other side's tag, per contact

 private:
  void note(const char* kind, Collider& o) {
    own.push_back(std::string(kind) + " " + o.gameObject().name());
    otherTags.push_back(o.gameObject().tag());
    g_contacts.push_back(gameObject().name() + " " + kind + " " + o.gameObject().name());
  }
};
inline GS_NO_METHODS(ContactLog)

// Moves its object by `velocity` every FixedUpdate, as the vehicle kit moves a car.
class Driver : public Component {
  GS_COMPONENT(Driver)
 public:
  Vec3 velocity{};
  void FixedUpdate() override { transform().Translate(velocity * Time::fixedDeltaTime()); }
};
inline GS_NO_METHODS(Driver)

inline BoxCollider* addBox(GameObject* go, Vec3 size, bool trigger = false) {
  auto* b = go->AddComponent<BoxCollider>();
  b->size = size;
  b->isTrigger = trigger;
  return b;
}

inline GameObject* makeBox(const std::string& name, Vec3 pos, Vec3 size, bool trigger = false,
                           const std::string& tag = "Untagged", int layer = 0) {
  GameObject* go = GameObject::Create(name);
  go->setTag(tag);
  go->setLayer(layer);
  go->transform().setPosition(pos);
  addBox(go, size, trigger);
  return go;
}

inline GameObject* makeZone(const std::string& name, Vec3 pos, Vec3 size, const std::string& tag = "Untagged") {
  GameObject* go = makeBox(name, pos, size, true, tag);
  go->AddComponent<ContactLog>();
  return go;
}

// A car as the game builds one: tagged root with a kinematic body and a solid box.
inline GameObject* makeCar(const std::string& name, Vec3 pos, Vec3 velocity = {}) {
  GameObject* go = makeBox(name, pos, {1.8f, 1.4f, 4.0f}, false, "Car");
  auto* rb = go->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  go->AddComponent<ContactLog>();
  go->AddComponent<Driver>()->velocity = velocity;
  return go;
}

inline GameObject* makeGround(float topY = 0) {
  return makeBox("Ground", {0, topY - 0.5f, 0}, {200, 1, 200});
}

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { g_contacts.clear(); }
  PhysicsWorld& world() { return rt.service<PhysicsWorld>(); }
  void steps(int n) { rt.stepFrames(n, kStep); }
  Runtime rt;
};

}  // namespace physics_test
