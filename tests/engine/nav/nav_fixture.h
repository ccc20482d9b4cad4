// Small purpose-built grounds for the navigation tests: a floor, boxes on it, agents.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/nav/nav_markers.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_world.h"

namespace navtest {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRadius = 0.6f;  // the default agent radius the mesh keeps from obstacles

inline bool finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline float flatDistance(Vec3 a, Vec3 b) { return Vec2(a.x - b.x, a.z - b.z).length(); }

// A walkable slab whose top face is at `top`.
inline NavWalkable* floorBox(Vec3 centerTop, Vec3 size, float yawDeg = 0) {
  GameObject* go = GameObject::Create("floor");
  go->transform().setPosition(centerTop - Vec3{0, size.y / 2, 0});
  go->transform().setEulerAngles({0, yawDeg, 0});
  auto* w = go->AddComponent<NavWalkable>();
  w->size = size;
  return w;
}

// A box standing on y = 0 (its centre at half its height unless `center` says otherwise).
inline NavObstacle* box(Vec3 center, Vec3 size, float yawDeg = 0) {
  GameObject* go = GameObject::Create("box");
  go->transform().setPosition(center);
  go->transform().setEulerAngles({0, yawDeg, 0});
  auto* o = go->AddComponent<NavObstacle>();
  o->size = size;
  return o;
}

// How far a point lies outside an obstacle's footprint (negative inside), seen from above.
inline float outsideBy(const NavObstacle& o, Vec3 p) {
  const Vec3 local = o.transform().InverseTransformPoint(p) - o.center;
  const float dx = std::fabs(local.x) - o.size.x / 2;
  const float dz = std::fabs(local.z) - o.size.z / 2;
  if (dx <= 0 && dz <= 0) return std::max(dx, dz);
  return Vec2(std::max(dx, 0.0f), std::max(dz, 0.0f)).length();
}

// The nearest any point of a polyline comes to the obstacle, sampled every 5 cm.
inline float closestApproach(const NavObstacle& o, const std::vector<Vec3>& pts) {
  float best = 1e30f;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const float len = Distance(pts[i], pts[i + 1]);
    const int n = std::max(1, int(len / 0.05f));
    for (int k = 0; k <= n; ++k)
      best = std::min(best, outsideBy(o, Lerp(pts[i], pts[i + 1], float(k) / n)));
  }
  if (pts.size() == 1) best = outsideBy(o, pts[0]);
  return best;
}

inline NavMeshAgent* agentAt(Vec3 p, const char* name = "walker") {
  GameObject* go = GameObject::Create(name);
  go->transform().setPosition(p);
  return go->AddComponent<NavMeshAgent>();
}

// A 20 x 20 m floor with a 12 m wall across its middle (x -6..6, z -0.5..0.5, 2 m high).
class WallFloor : public ::testing::Test {
 protected:
  void SetUp() override {
    floor = floorBox({0, 0, 0}, {20, 0.2f, 20});
    wall = box({0, 1, 0}, {12, 2, 1});
  }
  NavMeshWorld& world() { return rt.service<NavMeshWorld>(); }

  Runtime rt;
  NavWalkable* floor = nullptr;
  NavObstacle* wall = nullptr;
};

}  // namespace navtest
