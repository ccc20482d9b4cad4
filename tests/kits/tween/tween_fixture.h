// A fresh runtime per test and a few helpers for stepping tweens frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "kits/tween/tween.h"
#include "kits/tween/tween_system.h"

namespace tween_test {

constexpr float kFrame = 0.1f;

inline float yawOf(const engine::Transform& t) {
  engine::Vec3 f = t.forward();
  return std::atan2(f.x, f.z) * engine::kRad2Deg;
}

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Random::seed(7); }

  engine::GameObject* make(const std::string& name = "target") {
    return engine::GameObject::Create(name);
  }
  void frames(int n) { rt.stepFrames(n, kFrame); }
  tween::TweenSystem& system() { return rt.service<tween::TweenSystem>(); }

  engine::Runtime rt;
};

}  // namespace tween_test
