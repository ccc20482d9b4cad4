// Object look-ups for scripted play.
#include "app/script/scene_objects.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"

namespace app::scene_objects {

using engine::GameObject;
using engine::Vec3;

// Answers where a scripted action should aim and whether a widget can be touched at this moment.
// Names are matched exactly, case included. worldCentre and flatDistanceTo both rest on boundsOf,
// which gathers box corners in world space and falls back to the object's position, so the bounds
// they read are never empty. Nothing is cached between calls, so each answer reflects the scene as
// it stands.
GameObject* findNamed(const engine::Runtime& rt, std::string_view name, Vec3 near) {
  GameObject* best = nullptr;
  bool bestActive = false;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (GameObject* go : rt.objects()) {
    if (go->name() != name) continue;
    const bool active = go->activeInHierarchy();
    const float d = engine::Distance(go->transform().position(), near);
    // Active beats inactive at any distance, and distance decides only between equals: an active
    // object 50 m off replaces an inactive one 2 m off.
    if (!best || (active && !bestActive) || (active == bestActive && d < bestDistance)) {
      best = go;
      bestActive = active;
      bestDistance = d;
    }
  }
  return best;
}

bool anyNamed(const engine::Runtime& rt, std::string_view name) {
  for (GameObject* go : rt.objects())
    if (go->name() == name) return true;
  return false;
}

kits::FirstPersonController* player(const engine::Runtime& rt) {
  return rt.findObjectOfType<kits::FirstPersonController>();
}

namespace {

struct Bounds {
  Vec3 lo{}, hi{};
  bool empty = true;

  // A box of half size `half` around `centre` in the object's local space.
  void addLocalBox(const engine::Transform& t, Vec3 centre, Vec3 half) {
    // Bits 0, 1 and 2 of i pick the sign on x, y and z, so i = 5 gives +x, -y, +z. All eight
    // corners are needed because a rotation can make any of them the extreme one.
    for (int i = 0; i < 8; ++i) {
      const Vec3 corner{centre.x + (i & 1 ? half.x : -half.x), centre.y + (i & 2 ? half.y : -half.y),
                        centre.z + (i & 4 ? half.z : -half.z)};
      add(t.TransformPoint(corner));
    }
  }
  void add(Vec3 p) {
    if (empty) {
      lo = hi = p;
      empty = false;
      return;
    }
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  Vec3 centre() const { return (lo + hi) * 0.5f; }
};

Vec3 halfExtents(const engine::ColliderGeometry& g) {
  switch (g.kind) {
    case engine::ColliderShape::Box: return g.size * 0.5f;
    case engine::ColliderShape::Sphere: return {g.radius, g.radius, g.radius};
    case engine::ColliderShape::Capsule: {
      Vec3 h{g.radius, g.radius, g.radius};
      // The half length is never less than the radius: height 1 with radius 0.8 gives 0.8, not
      // 0.5.
      const float along = std::max(g.height * 0.5f, g.radius);
      (g.direction == 0 ? h.x : g.direction == 2 ? h.z : h.y) = along;
      return h;
    }
  }
  return {};
}

// The object's own shapes: enabled colliders and an enabled renderer (every primitive
// fills the unit cube around its object).
void addOwnShapes(const GameObject& go, Bounds& b) {
  const engine::Transform& t = go.transform();
  for (const auto& c : go.components()) {
    if (!c->enabled()) continue;
    if (auto* col = dynamic_cast<const engine::Collider*>(c.get()))
      b.addLocalBox(t, col->center, halfExtents(col->geometry()));
    else if (dynamic_cast<const engine::MeshRenderer*>(c.get()))
      b.addLocalBox(t, {}, {0.5f, 0.5f, 0.5f});
  }
}

void addChildShapes(const GameObject& go, Bounds& b) {
  for (const engine::Transform* child : go.transform().children()) {
    const GameObject& k = child->gameObject();
    // Skipping an inactive child skips its whole subtree too, so activeSelf is enough below the
    // starting object.
    if (!k.activeSelf()) continue;
    addOwnShapes(k, b);
    addChildShapes(k, b);
  }
}

Bounds boundsOf(const GameObject& go) {
  Bounds b;
  addOwnShapes(go, b);
  // Children count only when the object has no shape of its own, so a large child cannot shift the
  // centre of a parent that has one.
  if (b.empty) addChildShapes(go, b);
  if (b.empty) b.add(go.transform().position());
  return b;
}

}  // namespace

Vec3 worldCentre(const GameObject& go) { return boundsOf(go).centre(); }

float flatDistanceTo(const GameObject& go, Vec3 p) {
  const Bounds b = boundsOf(go);
  // At most one difference is positive: for bounds 2..6, p.x = 9 gives max(-7, 0, 3) = 3, and p.x
  // = 4 gives 0.
  const float dx = std::max({b.lo.x - p.x, 0.0f, p.x - b.hi.x});
  const float dz = std::max({b.lo.z - p.z, 0.0f, p.z - b.hi.z});
  return std::sqrt(dx * dx + dz * dz);
}

bool clickableNow(engine::ui::Selectable& s) { return s.IsInteractable() && touchableNow(s); }

bool touchableNow(engine::ui::Selectable& s) {
  namespace ui = engine::ui;
  const GameObject& go = s.gameObject();
  if (!s.isActiveAndEnabled() || !ui::IsVisible(go)) return false;
  const ui::Canvas* root = ui::RootCanvasOf(go);
  if (!root || root->renderMode != ui::RenderMode::ScreenSpaceOverlay || !root->isActiveAndEnabled()) return false;
  const auto q = ui::ScreenQuad(go);
  // The mean of the four corners is the widget's centre. The hit must be this very widget, so one
  // covered there by another handler fails.
  return ui::EventSystem::get().raycast((q[0] + q[1] + q[2] + q[3]) * 0.25f).handler == &s;
}

}  // namespace app::scene_objects
