// Gathering the frame of a steady scene allocates nothing once its lists have grown.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/render.h"
#include "tests/support/alloc_count.h"

namespace {

using namespace engine;

// Builds a scene with a tagged camera, a sun, fifty meshes in two materials and a four-point line,
// then calls buildRenderFrame again and again on one RenderFrame. The heap count is read after two
// builds, so only later growth could show up in the difference.
TEST(RenderAlloc, SteadyFramesGatherWithoutAllocating) {
  Runtime rt;
  GameObject* cam = GameObject::Create("Main Camera");
  cam->setTag("MainCamera");
  cam->AddComponent<Camera>();
  GameObject::Create("Sun")->AddComponent<Light>();
  auto paint = Material::Create("Paint", Color::red());
  auto glass = Material::Create("Glass", Color{1, 1, 1, 0.4f});
  glass->transparent = true;
  for (int i = 0; i < 50; ++i) {
    GameObject* go = GameObject::Create("Thing");
    // Whole-number division puts the things in five rows of ten, at z 5 to 9.
    go->transform().setPosition({static_cast<float>(i % 10) - 5, 0, 5.0f + i / 10});
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = i % 3 == 0 ? MeshKind::Capsule : MeshKind::Box;
    // With the line above, all four pairings of shape and material occur.
    r->material = i % 5 == 0 ? glass : paint;
  }
  auto* line = GameObject::Create("Path")->AddComponent<LineRenderer>();
  line->positions = {{0, 0, 2}, {1, 0, 4}, {2, 0, 8}, {3, 0, 9}};
  RenderFrame frame;
  buildRenderFrame(frame, 1280, 720);
  buildRenderFrame(frame, 1280, 720);

  const long before = AllocationCount();
  for (int i = 0; i < 10; ++i) {
    paint->mainTextureOffset.x -= 0.1f;  // what animated materials do between frames
    buildRenderFrame(frame, 1280, 720);
  }
  EXPECT_EQ(AllocationCount() - before, 0);
  EXPECT_EQ(frame.visibleRenderers, 50);
}

}  // namespace
