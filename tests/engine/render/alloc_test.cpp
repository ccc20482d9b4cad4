// Gathering the frame of a steady scene allocates nothing once its lists have grown.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/engine.h"
#include "engine/render/render.h"

namespace {
std::atomic<long> g_allocations{0};
}

// Counts every allocation of this test program.
void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  ++g_allocations;
  return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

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
    go->transform().setPosition({static_cast<float>(i % 10) - 5, 0, 5.0f + i / 10});
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = i % 3 == 0 ? MeshKind::Capsule : MeshKind::Box;
    r->material = i % 5 == 0 ? glass : paint;
  }
  auto* line = GameObject::Create("Path")->AddComponent<LineRenderer>();
  line->positions = {{0, 0, 2}, {1, 0, 4}, {2, 0, 8}, {3, 0, 9}};
  RenderFrame frame;
  buildRenderFrame(frame, 1280, 720);
  buildRenderFrame(frame, 1280, 720);

  const long before = g_allocations;
  for (int i = 0; i < 10; ++i) {
    paint->mainTextureOffset.x -= 0.1f;  // what animated materials do between frames
    buildRenderFrame(frame, 1280, 720);
  }
  EXPECT_EQ(g_allocations - before, 0);
  EXPECT_EQ(frame.visibleRenderers, 50);
}

}  // namespace
