// Main camera choice and conversions between world, viewport and screen points.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/render.h"

using namespace engine;

namespace {

// Checks which camera Camera::main() picks, how points pass between world, viewport and screen,
// and the matrix work below them. This helper makes the cameras; each test first builds a Runtime,
// which the objects then live in. Screen points depend on the view size held by RenderWorld, so
// the test that reads pixels sets it first.
Camera* addCamera(const char* name, float depth, const char* tag = nullptr) {
  GameObject* go = GameObject::Create(name);
  if (tag) go->setTag(tag);
  auto* c = go->AddComponent<Camera>();
  c->depth = depth;
  return c;
}

TEST(CameraMain, TaggedCameraWinsOverLowerDepthAndFallsBackWhenItGoes) {
  Runtime rt;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* minimap = addCamera("Minimap", -5);
  // The depth of 3 loses to -5, so the tag alone must decide.
  Camera* player = addCamera("Player", 3, "MainCamera");
  EXPECT_EQ(Camera::main(), player);
  player->setEnabled(false);
  EXPECT_EQ(Camera::main(), minimap);
  player->setEnabled(true);
  player->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), minimap);
  player->gameObject().SetActive(true);
  EXPECT_EQ(Camera::main(), player);
  Destroy(&player->gameObject());
  // The fallback is asked for only after a step has followed Destroy.
  rt.step(0.016f);
  EXPECT_EQ(Camera::main(), minimap);
}

TEST(CameraMain, WithoutTagTheLowestDepthIsMain) {
  Runtime rt;
  addCamera("Overlay", 2);
  Camera* world = addCamera("World", -1);
  addCamera("Other", 0);
  EXPECT_EQ(Camera::main(), world);
}

TEST(CameraPoints, ScreenPointsFollowTheViewAndRaysGoBack) {
  Runtime rt;
  RenderWorld::get().setViewSize(1280, 720);
  Camera* cam = addCamera("Cam", 0, "MainCamera");
  cam->transform().setPosition({10, 2, 5});
  cam->transform().setEulerAngles({0, 90, 0});  // looking along +x

  Vec3 ahead = cam->WorldToScreenPoint({20, 2, 5});
  // Half of 1280 by 720 is the view's centre, and z is the distance ahead: 20 - 10 = 10.
  EXPECT_NEAR(ahead.x, 640, 0.5);
  EXPECT_NEAR(ahead.y, 360, 0.5);
  EXPECT_NEAR(ahead.z, 10, 1e-3);
  // Facing +x, the camera's right is -z; higher points are nearer the top (smaller y).
  Vec3 right = cam->WorldToScreenPoint({20, 2, 3});
  Vec3 up = cam->WorldToScreenPoint({20, 4, 5});
  EXPECT_GT(right.x, 640);
  EXPECT_LT(up.y, 360);
  EXPECT_LT(cam->WorldToViewportPoint({0, 2, 5}).z, 0) << "a point behind has negative depth";

  Vec3 target{25, 3.5f, 1};
  Vec3 sp = cam->WorldToScreenPoint(target);
  // Only x and y go back in; the depth is lost, so the ray can be compared by direction but gives
  // no point.
  Ray ray = cam->ScreenPointToRay({sp.x, sp.y});
  Vec3 toTarget = (target - ray.origin).normalized();
  EXPECT_NEAR(Dot(toTarget, ray.direction), 1.0f, 1e-5f);
}

TEST(Matrices, PerspectiveMapsClipPlanesAndInverseUndoes) {
  Mat4 p = Mat4::perspective(60, 16.0f / 9.0f, 0.5f, 200);
  EXPECT_NEAR(p.project({0, 0, 0.5f}).z, -1, 1e-5);
  EXPECT_NEAR(p.project({0, 0, 200}).z, 1, 1e-4);
  // The uneven scale needs the full inverse; rigidInverse is tried below on a matrix whose scale
  // is one.
  Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler(10, 70, -30), {2, 0.5f, 3});
  Mat4 id = m.inverse() * m;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(id.at(r, c), r == c ? 1 : 0, 1e-5);
  Mat4 rigid = Mat4::TRS({1, 2, 3}, Quat::Euler(10, 70, -30), Vec3::one());
  Vec3 p0{4, -2, 7};
  EXPECT_TRUE(NearlyEqual(rigid.rigidInverse().transformPoint(rigid.transformPoint(p0)), p0, 1e-4f));
}

}  // namespace
