// The world-building helpers.
#include "scenes/common/shapes.h"

#include <map>
#include <tuple>

#include "engine/nav/nav_markers.h"
#include "engine/physics/collider.h"

namespace scenes {

using namespace engine;

// Equal arguments give the same material, so changing the returned one changes every shape that
// shares it. The cache holds weak pointers: a material lives only while something else holds it,
// and is made again when next asked for.
std::shared_ptr<Material> flat(Color c, bool unlit, Color nightGlow) {
  // Materials are per run: a runtime's scenes share them, a new runtime starts afresh.
  static std::map<std::tuple<float, float, float, float, bool, float, float, float>, std::weak_ptr<Material>> cache;
  auto key = std::make_tuple(c.r, c.g, c.b, c.a, unlit, nightGlow.r, nightGlow.g, nightGlow.b);
  // A key seen for the first time gets an empty entry here, whose lock() fails just as an expired
  // one does; both go on to create the material.
  if (auto found = cache[key].lock()) return found;
  auto m = Material::Create("Flat", c);
  m->unlit = unlit;
  m->transparent = c.a < 1.0f;
  // One channel above zero is enough to make the material glow; a black glow colour leaves it
  // plain.
  if (nightGlow.r > 0 || nightGlow.g > 0 || nightGlow.b > 0) {
    m->SetColor(kEmissionColorProperty, nightGlow);
    m->glowsWithLamps = true;
  }
  cache[key] = m;
  return m;
}

GameObject* point(const std::string& name, Vec3 position, Transform* parent, Vec3 euler) {
  GameObject* go = GameObject::Create(name);
  // The parent is set before the local position and angles, so both are read in the parent's
  // space; without a parent the object stays a root.
  if (parent) go->transform().SetParent(parent, false);
  go->transform().setLocalPosition(position);
  go->transform().setLocalEulerAngles(euler);
  return go;
}

Light* lamp(const Lamp& l) {
  GameObject* go = point(l.name, l.position, l.parent, l.euler);
  auto* light = go->AddComponent<Light>();
  light->type = l.spot ? LightType::Spot : LightType::Point;
  light->color = l.color;
  light->intensity = l.intensity;
  light->range = l.range;
  light->spotAngle = l.spotAngle;
  return light;
}

GameObject* shape(const Shape& s) {
  GameObject* go = point(s.name, s.position, s.parent, s.euler);
  go->transform().setLocalScale(s.size);
  if (!s.tag.empty()) go->setTag(s.tag);
  go->setLayer(s.layer);
  if (s.visible) {
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = s.mesh;
    r->material = flat(s.color, s.unlit, s.nightGlow);
    r->castShadows = s.castShadows;
    r->shadesSky = s.shadesSky;
    r->drawDistance = s.drawDistance;
  }
  // Independent of `visible`: an invisible zone still gets its collider, and `mesh` still picks
  // the collider's form. Mesh kinds other than sphere, capsule and cylinder get a box.
  if (s.body != Body::None) {
    Collider* c;
    if (s.mesh == MeshKind::Sphere)
      c = go->AddComponent<SphereCollider>();
    else if (s.mesh == MeshKind::Capsule || s.mesh == MeshKind::Cylinder) {
      auto* cap = go->AddComponent<CapsuleCollider>();
      cap->radius = 0.5f;
      cap->height = 1.0f;
      c = cap;
    } else
      c = go->AddComponent<BoxCollider>();
    c->isTrigger = s.body == Body::Trigger;
  }
  if (s.nav == Nav::Walkable) go->AddComponent<NavWalkable>();
  if (s.nav == Nav::Obstacle) go->AddComponent<NavObstacle>();
  return go;
}

}  // namespace scenes
